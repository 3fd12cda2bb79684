import { toast } from 'sonner';
import { mToMm } from '../../lib/units';
import type { Point2D } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import {
  restoreHistoryCheckpoint,
  takeHistoryCheckpoint,
  type HistoryCheckpoint,
} from '../../stores/history-checkpoint';
import { pointsNear } from '../../stores/editor-tools';
import { createRegionFromPolygon } from '../../operations/regions/create-region-from-polygon';
import { snapToGrid } from '../viewport/grid-lookup';
import { isPointInPolygon } from '../viewport/point-queries';
import { moveEdge, projectOnEdgeNormal } from '../viewport/polygon-edit';
import {
  rectangleFromCorners,
  sizeFromCorners,
  translatePolygon,
} from '../../operations/polygon/polygon-shape';
import { isValidPolygon } from '../../operations/polygon/polygon-validity';
import {
  panCamera,
  pixelsPerMetre,
  screenToWorld,
  zoomAt,
  type ScreenPoint,
  type WorldPoint,
} from '../viewport/viewport';
import { canvasCursor } from './canvas-cursor';
import {
  hitEdge,
  hitEdgeInRegions,
  hitVertex,
  hitVertexInRegions,
  marqueeBox,
  regionAt,
  regionHitByMarquee,
  singleSelectedRegion,
  visibleRegionAt,
} from './hit-tests';
import type { ImagePointer } from './image-pointer';
import type { InteractionScene, PointerInput } from './interaction-scene';
import {
  contextMenuEdgeThresholdPx,
  contextMenuVertexRadiusScale,
  edgePickThreshold,
  smallestRectangleM,
  snapRadius,
} from './pick-distances';
import { commitRegionVertices, unlockedRegion } from './region-vertices';
import { createSnapTargets, type SnapTargets } from './snap-targets';
import { orthoActive, orthoConstrain, snapRegionMove, snappedWorldPoint } from './snapping';
import { mergeDroppedVertex } from './vertex-merge';

export const rectangleTooSmallMessage = 'Rectangle is too small';

const leftButton = 0;
const middleButton = 1;
const wheelZoomFactor = 1.1;

type Drag =
  | { kind: 'vertex'; regionId: string; vertexIndex: number; verticesAtPress: Point2D[] }
  | {
      kind: 'edge';
      regionId: string;
      edgeIndex: number;
      start: Point2D;
      verticesAtPress: Point2D[];
    }
  | {
      kind: 'move';
      regionId: string;
      start: Point2D;
      verticesAtPress: Point2D[];
      /** The other regions' vertices, indexed once at the press. */
      targets: SnapTargets;
    }
  | { kind: 'image' };

export interface CanvasInteraction {
  mouseDown(input: PointerInput, scene: InteractionScene): Promise<void>;
  /** Follows the pointer and gives the cursor for where it is. */
  mouseMove(input: PointerInput, scene: InteractionScene): string;
  /** A release, or the pointer leaving the canvas. */
  mouseUp(scene: InteractionScene): Promise<void>;
  /** The pointer leaving the canvas: a release, and the position read-out ends. */
  mouseLeave(scene: InteractionScene): Promise<void>;
  doubleClick(input: PointerInput, scene: InteractionScene): Promise<void>;
  wheel(input: ScreenPoint & { deltaY: number }, scene: InteractionScene): void;
  contextMenu(input: PointerInput, scene: InteractionScene): void;
  /**
   * Escape during a drag: the dragged shape or picture goes back to where it was at the press, with
   * nothing committed, and a selection box goes away. False when no drag runs.
   */
  cancelDrag(): boolean;
}

const editor = () => useEditorStore.getState();

function toPoint(world: WorldPoint): Point2D {
  return { xM: world.x, yM: world.y };
}

function edgeEnds(vertices: readonly Point2D[], k: number): [Point2D, Point2D] {
  return [vertices[k] as Point2D, vertices[(k + 1) % vertices.length] as Point2D];
}

/**
 * The pointer handling of the die view: presses, drags, releases, double clicks, the wheel and the
 * context menu turned into editor and project store actions. It keeps the press's anchor and the one
 * drag in progress; everything else lives in the stores.
 */
export function createCanvasInteraction(
  imagePointer: ImagePointer | null = null,
): CanvasInteraction {
  let anchor: ScreenPoint | null = null;
  let dragging = false;
  let additive = false;
  let drag: Drag | null = null;
  // The document as it was at the press, for a cancelled drag to go back to.
  let atPress: HistoryCheckpoint | null = null;

  const snapped = (scene: InteractionScene, at: ScreenPoint) =>
    snappedWorldPoint(scene.viewport, at, scene.die, scene.grid, editor().snapEnabled);
  const worldAt = (scene: InteractionScene, at: ScreenPoint) =>
    screenToWorld(scene.viewport, at.x, at.y);

  function startDrag(at: ScreenPoint, next: Drag | null) {
    anchor = { x: at.x, y: at.y };
    dragging = true;
    drag = next;
    atPress = takeHistoryCheckpoint();
  }

  /** A press on the one selected, unlocked region: its vertex, an edge or its inside. */
  function pressSelectedRegion(input: PointerInput, scene: InteractionScene): boolean {
    const store = editor();
    const region = singleSelectedRegion(scene.regions, store.selectedRegionIds);
    if (!region || region.locked) return false;
    const vertices = region.polygon.vertices;
    const vertexIndex = hitVertex(scene.viewport, input, vertices);
    if (vertexIndex !== null) {
      store.setSelectedVertexIndex(vertexIndex);
      startDrag(input, {
        kind: 'vertex',
        regionId: region.id,
        vertexIndex,
        verticesAtPress: vertices,
      });
      return true;
    }
    const start = toPoint(worldAt(scene, input));
    const zoom = scene.viewport.camera.zoom;
    const edgeIndex = hitEdge(scene.viewport, input, vertices, edgePickThreshold(zoom));
    if (edgeIndex !== null) {
      store.setSelectedVertexIndex(null);
      startDrag(input, {
        kind: 'edge',
        regionId: region.id,
        edgeIndex,
        start,
        verticesAtPress: vertices,
      });
      return true;
    }
    if (isPointInPolygon(start.xM, start.yM, vertices)) {
      store.setSelectedVertexIndex(null);
      const others = scene.regions.filter((other) => other.id !== region.id);
      const reach = snapRadius(zoom) / pixelsPerMetre(scene.viewport);
      startDrag(input, {
        kind: 'move',
        regionId: region.id,
        start,
        verticesAtPress: vertices,
        targets: createSnapTargets(others, reach),
      });
      return true;
    }
    return false;
  }

  function pressImage(input: PointerInput, scene: InteractionScene, layerOnTop: boolean): boolean {
    const image = scene.referenceImage;
    if (!imagePointer || !image?.visible || image.layerOnTop !== layerOnTop) return false;
    if (!imagePointer.press(image, scene.viewport, input, worldAt(scene, input))) return false;
    startDrag(input, { kind: 'image' });
    return true;
  }

  function pressSelect(input: PointerInput, scene: InteractionScene) {
    if (pressSelectedRegion(input, scene) || pressImage(input, scene, true)) return;
    const store = editor();
    const toggles = input.ctrlKey || input.metaKey;
    const region = regionAt(scene.regions, worldAt(scene, input));
    if (region) {
      const next = new Set(toggles ? store.selectedRegionIds : []);
      if (toggles && next.has(region.id)) next.delete(region.id);
      else next.add(region.id);
      store.setSelectedRegionIds(next);
      store.setReferenceImageSelected(false);
      return;
    }
    if (pressImage(input, scene, false)) return;
    additive = toggles;
    if (!additive) {
      store.setSelectedRegionIds(new Set());
      store.setReferenceImageSelected(false);
    }
    store.setMarquee({ x: input.x, y: input.y, width: 0, height: 0, mode: 'window' });
    startDrag(input, null);
  }

  async function pressPolygon(input: PointerInput, scene: InteractionScene) {
    const { draftPolygon, orthoEnabled } = editor();
    const last = draftPolygon.at(-1);
    let point = snapped(scene, input);
    if (last) point = orthoConstrain(last, point, orthoActive(orthoEnabled, input.shiftKey));
    const first = draftPolygon[0];
    if (draftPolygon.length >= 3 && first && pointsNear(point, first)) {
      await createRegionFromPolygon(draftPolygon);
      return;
    }
    const next = [...draftPolygon, point];
    editor().setDraftPolygon(next);
    editor().setDraftValid(next.length < 3 || isValidPolygon(next));
  }

  async function pressRectangle(input: PointerInput, scene: InteractionScene) {
    const store = editor();
    const point = snapped(scene, input);
    const corner = store.draftRectCorner;
    if (!corner) {
      store.setDraftRectCorner(point);
      store.setDraftRectPreview(point);
      return;
    }
    store.clearDraftRect();
    const size = sizeFromCorners(corner, point);
    if (size.widthM < smallestRectangleM || size.heightM < smallestRectangleM) {
      toast.error(rectangleTooSmallMessage);
      return;
    }
    await createRegionFromPolygon(rectangleFromCorners(corner, point));
  }

  /** In the vertex tool a press only grabs a vertex of the first selected region. */
  function pressVertexTool(input: PointerInput, scene: InteractionScene) {
    const [firstId] = editor().selectedRegionIds;
    const region = scene.regions.find((r) => r.id === firstId);
    if (!region || region.locked) return;
    const vertexIndex = hitVertex(scene.viewport, input, region.polygon.vertices);
    if (vertexIndex === null) return;
    editor().setSelectedVertexIndex(vertexIndex);
    startDrag(input, {
      kind: 'vertex',
      regionId: region.id,
      vertexIndex,
      verticesAtPress: region.polygon.vertices,
    });
  }

  function updatePreviews(input: PointerInput, scene: InteractionScene) {
    const store = editor();
    const last = store.draftPolygon.at(-1);
    if (store.tool === 'polygon' && last) {
      const on = orthoActive(store.orthoEnabled, input.shiftKey);
      store.setPolygonPreviewPoint(orthoConstrain(last, snapped(scene, input), on));
    } else if (store.polygonPreviewPoint) {
      store.setPolygonPreviewPoint(null);
    }
    if (store.tool === 'rectangle') {
      if (store.draftRectCorner) store.setDraftRectPreview(snapped(scene, input));
    } else if (store.draftRectPreview) {
      store.setDraftRectPreview(null);
    }
  }

  function followDrag(input: PointerInput, scene: InteractionScene) {
    const store = editor();
    if (store.isPanning) {
      if (anchor)
        store.setCamera(panCamera(scene.viewport, input.x - anchor.x, input.y - anchor.y));
      anchor = { x: input.x, y: input.y };
      return;
    }
    if (!dragging) return;
    const world = toPoint(worldAt(scene, input));
    switch (drag?.kind) {
      case 'vertex': {
        if ((store.tool !== 'select' && store.tool !== 'vertex') || !unlockedRegion(drag.regionId))
          return;
        const point = snapped(scene, input);
        const index = drag.vertexIndex;
        const vertices = drag.verticesAtPress.map((vertex, i) => (i === index ? point : vertex));
        commitRegionVertices('edit-vertices', drag.regionId, vertices);
        return;
      }
      case 'edge': {
        if (!unlockedRegion(drag.regionId)) return;
        const [a, b] = edgeEnds(drag.verticesAtPress, drag.edgeIndex);
        let d = projectOnEdgeNormal(a, b, world.xM - drag.start.xM, world.yM - drag.start.yM);
        if (store.snapEnabled) {
          const node = snapToGrid(a.xM + d.dx, a.yM + d.dy, scene.die, scene.grid);
          d = projectOnEdgeNormal(a, b, node.xM - a.xM, node.yM - a.yM);
        }
        const vertices = moveEdge(drag.verticesAtPress, drag.edgeIndex, d.dx, d.dy);
        commitRegionVertices('edit-vertices', drag.regionId, vertices);
        return;
      }
      case 'move': {
        if (!unlockedRegion(drag.regionId)) return;
        const d = snapRegionMove(drag.verticesAtPress, drag.start, world, {
          viewport: scene.viewport,
          die: scene.die,
          grid: scene.grid,
          snapEnabled: store.snapEnabled,
          targets: drag.targets,
        });
        const vertices = translatePolygon(drag.verticesAtPress, d.dx, d.dy);
        commitRegionVertices('edit-vertices', drag.regionId, vertices);
        return;
      }
      case 'image':
        imagePointer?.drag(worldAt(scene, input), input.shiftKey);
        return;
    }
    if (store.tool === 'select' && store.marquee && anchor) {
      store.setMarquee(marqueeBox(anchor, input));
    }
  }

  function finishMarquee(scene: InteractionScene) {
    const store = editor();
    const box = store.marquee;
    if (!box) return;
    if (store.tool === 'select') {
      const caught = scene.regions
        .filter((region) => regionHitByMarquee(scene.viewport, region, box))
        .map((region) => region.id);
      if (caught.length > 0) {
        store.setSelectedRegionIds(
          new Set(additive ? [...store.selectedRegionIds, ...caught] : caught),
        );
      }
    }
    // The box goes even when a tool key changed the tool during the drag.
    store.setMarquee(null);
  }

  async function release(scene: InteractionScene) {
    const store = editor();
    const ended = drag;
    const wasDragging = dragging;
    anchor = null;
    dragging = false;
    drag = null;
    atPress = null;
    if (store.isPanning) {
      store.setIsPanning(false);
      return;
    }
    if (ended?.kind === 'vertex') {
      await mergeDroppedVertex(scene.viewport, ended.regionId, ended.vertexIndex);
      return;
    }
    if (ended?.kind === 'image') {
      imagePointer?.release();
      return;
    }
    if (!ended && wasDragging) finishMarquee(scene);
  }

  return {
    async mouseDown(input, scene) {
      const tool = editor().tool;
      if (input.button === middleButton || (input.button === leftButton && tool === 'pan')) {
        editor().setIsPanning(true);
        anchor = { x: input.x, y: input.y };
        return;
      }
      if (input.button !== leftButton) return;
      if (tool === 'select') pressSelect(input, scene);
      else if (tool === 'polygon') await pressPolygon(input, scene);
      else if (tool === 'rectangle') await pressRectangle(input, scene);
      else if (tool === 'vertex') pressVertexTool(input, scene);
    },

    mouseMove(input, scene) {
      const store = editor();
      const world = worldAt(scene, input);
      store.setCursorWorldMm({ x: mToMm(world.x), y: mToMm(world.y) });
      updatePreviews(input, scene);
      const cursor = canvasCursor(
        {
          tool: store.tool,
          isPanning: store.isPanning,
          selectedRegionIds: store.selectedRegionIds,
          referenceImageSelected: store.referenceImageSelected,
          draggedEdge:
            drag?.kind === 'edge' ? edgeEnds(drag.verticesAtPress, drag.edgeIndex) : null,
        },
        scene,
        input,
        world,
        imagePointer,
      );
      store.markCanvasDirty();
      followDrag(input, scene);
      return cursor;
    },

    mouseLeave(scene) {
      editor().setCursorWorldMm(null);
      return release(scene);
    },

    mouseUp: release,

    async doubleClick(input, scene) {
      const store = editor();
      if (store.tool === 'select') {
        const region = regionAt(scene.regions, worldAt(scene, input));
        if (!region) return;
        store.setSelectedRegionIds(new Set([region.id]));
        store.setTool('vertex');
      } else if (store.tool === 'polygon' && store.draftPolygon.length >= 3) {
        await createRegionFromPolygon(store.draftPolygon);
      }
    },

    wheel(input, scene) {
      // A sideways swipe of a touchpad has no vertical part and does not zoom.
      if (input.deltaY === 0) return;
      const factor = input.deltaY < 0 ? wheelZoomFactor : 1 / wheelZoomFactor;
      const { viewport } = scene;
      editor().setCamera(zoomAt(viewport, input.x, input.y, viewport.camera.zoom * factor));
    },

    contextMenu(input, scene) {
      const store = editor();
      if (store.tool !== 'select' && store.tool !== 'vertex') {
        store.closeCanvasContextMenu();
        return;
      }
      const { viewport, regions } = scene;
      const position = { x: input.clientX, y: input.clientY };
      const underPointer = visibleRegionAt(regions, worldAt(scene, input));
      const preferred = singleSelectedRegion(regions, store.selectedRegionIds) ?? underPointer;

      const vertex = hitVertexInRegions(
        viewport,
        input,
        regions,
        preferred,
        contextMenuVertexRadiusScale,
      );
      if (vertex) {
        store.setSelectedRegionIds(new Set([vertex.region.id]));
        store.setSelectedVertexIndex(vertex.index);
        store.openCanvasContextMenu({
          kind: 'vertex',
          ...position,
          regionId: vertex.region.id,
          vertexIndex: vertex.index,
        });
        return;
      }
      const edge = hitEdgeInRegions(
        viewport,
        input,
        regions,
        preferred,
        contextMenuEdgeThresholdPx,
      );
      if (edge) {
        store.setSelectedRegionIds(new Set([edge.region.id]));
        store.openCanvasContextMenu({
          kind: 'edge',
          ...position,
          regionId: edge.region.id,
          edgeIndex: edge.index,
          point: snapped(scene, input),
        });
        return;
      }
      if (underPointer) {
        const regionIds = store.selectedRegionIds.has(underPointer.id)
          ? [...store.selectedRegionIds]
          : [underPointer.id];
        store.setSelectedRegionIds(new Set(regionIds));
        store.openCanvasContextMenu({ kind: 'region', ...position, regionIds });
        return;
      }
      store.openCanvasContextMenu({ kind: 'canvas', ...position });
    },

    cancelDrag() {
      if (!dragging) return false;
      const cancelled = drag;
      const checkpoint = atPress;
      anchor = null;
      dragging = false;
      drag = null;
      atPress = null;
      if (cancelled?.kind === 'image') imagePointer?.cancel();
      else if (cancelled && checkpoint) restoreHistoryCheckpoint(checkpoint);
      else editor().setMarquee(null);
      editor().markCanvasDirty();
      return true;
    },
  };
}
