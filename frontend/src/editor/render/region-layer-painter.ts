import type { Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import type { Box } from '../../lib/box';
import { changedRegionsArea, reselectedRegions } from './changed-area';
import { labelTextArea } from './draw-regions';
import { layerContext } from './layer-context';
import { LayerBuild, RepaintCosts, buildBudgetMs, type RepaintKind } from './layer-build';
import {
  keepingSameSelection,
  onlyCameraDiffers,
  onlyRegionsOrSelectionDiffer,
  sameInputs,
  type RegionLayerInputs,
} from './layer-inputs';
import { movePicture, uncoveredStrips } from './moved-picture';
import { placementFor, type OutlinePlacement } from './outline-placement';
import { rowWeights, totalWeight } from './repaint-weight';
import { LayerSnapshot, restBeforeExactMs, slowLayerMs } from './scaled-picture';
import type { ReferenceImagePainter, Scene } from './scene';
import { drawAll } from './draw-steps';
import { regionLayerSteps } from './scene-layers';
import { recordTiming, timed } from '../../lib/page-timings';

/** What a frame of the region layer is drawn with besides its scene. */
export interface RegionLayerFrame {
  ctx: CanvasRenderingContext2D;
  canvas: HTMLCanvasElement;
  scene: Scene;
  inputs: RegionLayerInputs;
  colors: CanvasColors;
  width: number;
  height: number;
  devicePixelRatio: number;
  drawReferenceImage: ReferenceImagePainter;
}

/**
 * What the canvas shows: an exact picture, one moved by a pan, one scaled from either, or one of the
 * first two while another is built.
 */
export type PictureState = 'exact' | 'moved' | 'scaled' | 'building';

/** The picture on the region canvas: the inputs and the viewport it was drawn for. */
interface ShownPicture {
  inputs: RegionLayerInputs;
  viewport: Viewport;
  /** Moved by a pan rather than drawn: exact but for the strokes' smoothing. */
  moved: boolean;
}

export interface RegionLayerClock {
  now(): number;
  /** Runs `work` once the camera has rested; a later call replaces the earlier one. */
  afterRest(work: () => void): void;
  cancelRest(): void;
}

/**
 * The region layer from frame to frame. A change of a few regions repaints their area. Any other
 * change repaints the whole layer: at once when that fits a frame, otherwise step by step on a canvas
 * of its own over several frames, while the canvas keeps its last picture. While the camera moves, a
 * slow layer is not built: a pan by whole device pixels moves the picture and paints the strips it
 * uncovered, and the layer is built once the camera rests; any other camera step shows the last
 * picture scaled, and the layer is built from the next frame that finds the camera unmoved.
 */
export class RegionLayerPainter {
  // The inputs of the last frame, whether drawn, scaled or being built.
  private lastInputs: RegionLayerInputs | null = null;
  // None while the canvas shows a scaled picture or none at all.
  private shown: ShownPicture | null = null;
  // The viewport the region outlines were last placed for.
  private placedViewport: Viewport | null = null;
  private readonly snapshot = new LayerSnapshot();
  private build: LayerBuild | null = null;
  private buildCanvas: HTMLCanvasElement | null = null;
  private readonly costs = new RepaintCosts();
  private resting = true;
  private lastFrame: RegionLayerFrame | null = null;

  constructor(
    /** Asks for another frame, to go on with a picture being built. */
    private readonly requestFrame: () => void,
    private readonly clock: RegionLayerClock,
    private readonly createCanvas: () => HTMLCanvasElement = () => document.createElement('canvas'),
  ) {}

  /** Stops building and waiting. */
  dispose(): void {
    this.build = null;
    this.clock.cancelRest();
  }

  /**
   * Keeps the canvas's picture before the canvas is resized, which clears it: the picture is shown
   * scaled until the layer is drawn anew.
   */
  resizing(canvas: HTMLCanvasElement): void {
    if (this.shown) this.snapshot.take(canvas, this.shown.viewport);
    this.shown = null;
  }

  /** Paints this frame's part of the region layer; gives what the canvas shows afterwards. */
  paint(given: RegionLayerFrame): PictureState {
    const frame = { ...given, inputs: keepingSameSelection(this.lastInputs, given.inputs) };
    this.lastFrame = frame;
    const { scene, inputs } = frame;
    const previous = this.lastInputs;
    this.lastInputs = inputs;
    const building = this.build;
    if (building && sameInputs(building.inputs, inputs)) {
      this.continueBuild(frame, building);
      return this.state();
    }
    // A change of a few regions while a picture is built, as in a drag, repaints their area of it
    // once it is complete.
    const buildArea = building ? this.changedArea(frame, building.inputs) : null;
    if (building && buildArea) {
      building.carryOn(inputs, scene, buildArea);
      this.continueBuild(frame, building);
      return this.state();
    }
    const exact = this.shown;
    // A moved picture is drawn exactly once the camera rests.
    if (!building && exact && sameInputs(exact.inputs, inputs) && !(exact.moved && this.resting)) {
      return this.state();
    }
    // While a pan goes on, a scaled picture waits for the camera to rest, as a moved one does.
    if (!building && !exact && sameInputs(previous, inputs) && !this.resting) return 'scaled';
    this.build = null;

    const area = exact ? this.changedArea(frame, exact.inputs) : null;
    if (exact && area) {
      timed('region-layer-part', () =>
        this.draw(frame, frame.ctx, scene, area, this.placement(frame)),
      );
      this.showing(frame, exact.moved);
      return this.state();
    }

    const placement = this.placement(frame);
    const kind: RepaintKind = placement ? 'placedBefore' : 'placedAfresh';
    const weight = totalWeight(
      rowWeights(scene.viewport, scene.regions, frame.devicePixelRatio, frame.canvas.height),
    );
    const rate = this.costs.rate(kind);
    if (rate === null || rate * weight <= slowLayerMs) {
      const start = this.clock.now();
      timed('region-layer', () => this.draw(frame, frame.ctx, scene, null, placement));
      this.costs.learn(kind, (this.clock.now() - start) / weight);
      this.showing(frame, false);
      return 'exact';
    }

    // A pan by whole device pixels moves the picture and paints the strips it uncovered. The canvas
    // does not draw strokes alike at every whole-pixel offset, so the moved picture is drawn exactly
    // again once the camera rests.
    const move =
      exact &&
      exact.viewport.camera !== scene.viewport.camera &&
      onlyCameraDiffers(exact.inputs, inputs)
        ? placementFor(exact.viewport, scene.viewport, frame.devicePixelRatio)
        : null;
    if (move) {
      timed('region-layer-pan', () => {
        movePicture(frame.ctx, frame.canvas, move.dx, move.dy, frame.devicePixelRatio);
        for (const strip of uncoveredStrips(move.dx, move.dy, frame.width, frame.height)) {
          this.draw(frame, frame.ctx, scene, strip, placement);
        }
      });
      this.showing(frame, true);
      this.awaitRest();
      return this.state();
    }

    // The canvas keeps its last picture, moved and scaled to the camera.
    if (exact && exact.viewport.camera !== scene.viewport.camera) {
      this.snapshot.take(frame.canvas, exact.viewport);
    }
    // A frame with the inputs of the last one finds the scaled picture already painted.
    if (this.snapshot.taken && !sameInputs(previous, inputs)) {
      timed('region-layer-scaled', () =>
        this.snapshot.paint(
          frame.ctx,
          scene.viewport,
          frame.devicePixelRatio,
          frame.colors.background,
        ),
      );
      this.shown = null;
    }
    // A zoom's picture is built from the first frame that finds the camera where the last one left it.
    if (previous && previous.camera !== inputs.camera) {
      this.requestFrame();
      return this.state();
    }
    const target = this.freshBuildContext(frame);
    if (!target) return this.state();
    const steps = this.steps(frame, target, scene, null, placement);
    const started = new LayerBuild(inputs, scene, placement, kind, weight, steps);
    this.build = started;
    this.continueBuild(frame, started);
    return this.state();
  }

  /** Asks for a frame once the camera has rested. */
  private awaitRest() {
    this.resting = false;
    this.clock.afterRest(() => {
      this.resting = true;
      this.requestFrame();
    });
  }

  /**
   * The last frame's layer drawn whole, at once, on a canvas of its own, its outlines placed as a
   * whole repaint would place them now; for checks that compare it with the region canvas.
   */
  wholePicture(): HTMLCanvasElement | null {
    const frame = this.lastFrame;
    if (!frame) return null;
    const canvas = this.createCanvas();
    canvas.width = frame.canvas.width;
    canvas.height = frame.canvas.height;
    const ctx = layerContext(canvas);
    if (!ctx) return null;
    const ratio = frame.devicePixelRatio;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    const placed = this.placedViewport;
    const placement = placed ? placementFor(placed, frame.scene.viewport, ratio) : null;
    this.draw(frame, ctx, frame.scene, null, placement);
    return canvas;
  }

  private state(): PictureState {
    if (!this.shown) return 'scaled';
    if (this.build) return 'building';
    return this.shown.moved ? 'moved' : 'exact';
  }

  /**
   * The area a change of a few regions or of their selection alone, as in a drag or a click,
   * repaints; none for any other change.
   */
  private changedArea(frame: RegionLayerFrame, drawn: RegionLayerInputs): Box | null {
    const { ctx, scene, inputs } = frame;
    if (!onlyRegionsOrSelectionDiffer(drawn, inputs)) return null;
    const [before, after] = [drawn.selectedRegionIds, inputs.selectedRegionIds];
    const reselected = before === after ? [] : reselectedRegions(before, after, scene.regions);
    if (!reselected) return null;
    return changedRegionsArea(
      drawn.regions,
      scene.regions,
      scene.viewport,
      scene.showLabels ? (region) => labelTextArea(ctx, scene.viewport, region, scene) : null,
      frame.devicePixelRatio,
      reselected,
    );
  }

  /**
   * Outlines placed before are moved when the camera moved by whole device pixels since; otherwise
   * they are placed afresh, for this frame's viewport.
   */
  private placement(frame: RegionLayerFrame): OutlinePlacement | null {
    const { viewport } = frame.scene;
    const placed = this.placedViewport;
    const placement = placed ? placementFor(placed, viewport, frame.devicePixelRatio) : null;
    if (!placement) this.placedViewport = viewport;
    return placement;
  }

  /** The steps of the frame's layer drawn from `scene` onto `target`, within `area` when given. */
  private steps(
    frame: RegionLayerFrame,
    target: CanvasRenderingContext2D,
    scene: Scene,
    area: Box | null,
    placement: OutlinePlacement | null,
  ) {
    const { colors, width, height, drawReferenceImage } = frame;
    return regionLayerSteps(
      target,
      scene,
      colors,
      width,
      height,
      drawReferenceImage,
      area,
      placement,
    );
  }

  private draw(...args: Parameters<RegionLayerPainter['steps']>) {
    drawAll(this.steps(...args));
  }

  private showing(frame: RegionLayerFrame, moved: boolean) {
    this.shown = { inputs: frame.inputs, viewport: frame.scene.viewport, moved };
    this.snapshot.forget();
  }

  /**
   * The context of the canvas pictures are built on, for a new picture: sized like the region canvas,
   * which also drops whatever state a picture left unfinished had set.
   */
  private freshBuildContext(frame: RegionLayerFrame): CanvasRenderingContext2D | null {
    const { canvas } = frame;
    const target = (this.buildCanvas ??= this.createCanvas());
    target.width = canvas.width;
    target.height = canvas.height;
    const targetCtx = layerContext(target);
    const ratio = frame.devicePixelRatio;
    targetCtx?.setTransform(ratio, 0, 0, ratio, 0, 0);
    return targetCtx;
  }

  /**
   * Draws this frame's steps of the build; once they are done, repaints what changed meanwhile and
   * copies the picture onto the canvas.
   */
  private continueBuild(frame: RegionLayerFrame, building: LayerBuild) {
    const { ctx } = frame;
    // The steps go on with the context as the last ones left it.
    const target = this.buildCanvas;
    const targetCtx = target ? layerContext(target) : null;
    if (!targetCtx || !target) return;
    timed('region-layer-steps', () => building.drawFor(buildBudgetMs, () => this.clock.now()));
    if (!building.complete) {
      this.requestFrame();
      return;
    }
    this.costs.learn(building.kind, building.spentMs / building.weight);
    const changed = building.changedArea;
    if (changed) {
      timed('region-layer-part', () =>
        this.draw(frame, targetCtx, building.scene, changed, building.placement),
      );
    }
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(target, 0, 0);
    ctx.restore();
    recordTiming('region-layer-built', building.spentMs);
    this.build = null;
    this.shown = { inputs: building.inputs, viewport: building.scene.viewport, moved: false };
    this.snapshot.forget();
  }
}

/** The page's clock, resting once the camera has not moved for `restBeforeExactMs`. */
export function pageClock(): RegionLayerClock {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancelRest = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    now: () => performance.now(),
    afterRest: (work) => {
      cancelRest();
      timer = setTimeout(() => {
        timer = null;
        work();
      }, restBeforeExactMs);
    },
    cancelRest,
  };
}
