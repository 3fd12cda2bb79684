import type { RegionMetrics, VorelithProject } from '../../model/project';
import type { EditorState } from '../../stores/editor-store';
import type { CanvasColors } from './canvas-colors';
import type { ReferenceImagePainter, Scene } from './scene';

/** The editor fields the region layer is drawn from. */
export const regionLayerEditorFields = [
  'camera',
  'selectedRegionIds',
  'showLabels',
  'displayMode',
  'discretePalette',
  'sequentialPalette',
  'referenceImageDraft',
  'referenceImageSelected',
] as const satisfies readonly (keyof EditorState)[];

/** The editor fields the grid layer is drawn from. */
export const gridLayerEditorFields = [
  'camera',
  'showGrid',
  'selectedCells',
] as const satisfies readonly (keyof EditorState)[];

/** The editor fields the overlays are drawn from. */
export const overlayEditorFields = [
  'camera',
  'selectedRegionIds',
  'tool',
  'draftPolygon',
  'draftValid',
  'marquee',
  'showAxes',
  'showRulers',
  'selectedVertexIndex',
  'polygonPreviewPoint',
  'draftRectCorner',
  'draftRectPreview',
] as const satisfies readonly (keyof EditorState)[];

/** The editor fields a frame is drawn from. */
export type SceneEditorState = Pick<
  EditorState,
  | (typeof regionLayerEditorFields)[number]
  | (typeof gridLayerEditorFields)[number]
  | (typeof overlayEditorFields)[number]
>;

/** What the view itself contributes to the region layer. */
export interface RegionLayerView {
  width: number;
  height: number;
  devicePixelRatio: number;
  basePixelsPerMeter: number;
  colors: CanvasColors;
  regionMetrics: readonly RegionMetrics[];
  drawReferenceImage: ReferenceImagePainter;
}

/** The fields of `from` named in `fields`. */
function picked<T, K extends keyof T>(from: T, fields: readonly K[]): Pick<T, K> {
  const fieldsOf = {} as Pick<T, K>;
  for (const field of fields) fieldsOf[field] = from[field];
  return fieldsOf;
}

/**
 * Every input of the region layer; the layer is redrawn only when one of them is a different value.
 * The documents are immutable, so identity stands for content.
 */
export interface RegionLayerInputs
  extends
    Pick<SceneEditorState, (typeof regionLayerEditorFields)[number]>,
    Omit<RegionLayerView, 'regionMetrics'> {
  regions: VorelithProject['regions'];
  leakageModels: VorelithProject['leakageModels'];
  referenceImage: VorelithProject['uiState']['referenceImage'];
  /** None in the modes that neither colour nor label regions by their metrics. */
  regionMetrics: readonly RegionMetrics[] | null;
}

export function regionLayerInputs(
  project: VorelithProject,
  editor: SceneEditorState,
  view: RegionLayerView,
): RegionLayerInputs {
  return {
    regions: project.regions,
    leakageModels: project.leakageModels,
    referenceImage: project.uiState.referenceImage,
    ...picked(editor, regionLayerEditorFields),
    width: view.width,
    height: view.height,
    devicePixelRatio: view.devicePixelRatio,
    basePixelsPerMeter: view.basePixelsPerMeter,
    colors: view.colors,
    // Only the power modes colour and label regions by their metrics.
    regionMetrics:
      editor.displayMode === 'power' || editor.displayMode === 'powerDensity'
        ? view.regionMetrics
        : null,
    drawReferenceImage: view.drawReferenceImage,
  };
}

type GridLayerView = Pick<
  RegionLayerView,
  'width' | 'height' | 'devicePixelRatio' | 'basePixelsPerMeter' | 'colors'
>;

/** Every input of the grid layer; it is redrawn whole whenever one of them is a different value. */
export interface GridLayerInputs
  extends Pick<SceneEditorState, (typeof gridLayerEditorFields)[number]>, GridLayerView {
  die: VorelithProject['die'];
  grid: VorelithProject['grid'];
}

export function gridLayerInputs(
  project: VorelithProject,
  editor: SceneEditorState,
  view: GridLayerView,
): GridLayerInputs {
  return {
    die: project.die,
    grid: project.grid,
    ...picked(editor, gridLayerEditorFields),
    width: view.width,
    height: view.height,
    devicePixelRatio: view.devicePixelRatio,
    basePixelsPerMeter: view.basePixelsPerMeter,
    colors: view.colors,
  };
}

/** The fields of the scene the overlays are drawn from. */
const overlaySceneFields = [
  'die',
  'tool',
  'draftPolygon',
  'draftValid',
  'polygonPreviewPoint',
  'draftRectCorner',
  'draftRectPreview',
  'editingVertices',
  'editingValid',
  'selectedVertexIndex',
  'showEdgeMidpoints',
  'marquee',
  'showAxes',
  'showRulers',
  'cursorScreen',
] as const satisfies readonly (keyof Scene)[];

/**
 * Every input of the overlays. An unchanged overlay canvas is left alone: redrawing it, even alike,
 * has the web view composite the window again, which costs more than the drawing.
 */
export interface OverlayLayerInputs
  extends
    Pick<Scene, (typeof overlaySceneFields)[number]>,
    Pick<Scene['viewport'], 'camera' | 'canvasWidth' | 'canvasHeight' | 'basePixelsPerMeter'>,
    Pick<RegionLayerView, 'devicePixelRatio' | 'colors'> {}

export function overlayLayerInputs(
  scene: Scene,
  view: Pick<RegionLayerView, 'devicePixelRatio' | 'colors'>,
): OverlayLayerInputs {
  const { viewport } = scene;
  return {
    camera: viewport.camera,
    canvasWidth: viewport.canvasWidth,
    canvasHeight: viewport.canvasHeight,
    basePixelsPerMeter: viewport.basePixelsPerMeter,
    devicePixelRatio: view.devicePixelRatio,
    colors: view.colors,
    ...picked(scene, overlaySceneFields),
  };
}

/** True when every field but those in `except` holds the same value in both. */
function sameBut<T extends object>(a: T | null, b: T, except: readonly (keyof T)[]): boolean {
  if (a === null) return false;
  const fields = Object.keys(b) as (keyof T)[];
  return (
    fields.length === Object.keys(a).length &&
    fields.every((field) => except.includes(field) || a[field] === b[field])
  );
}

/** True when every field holds the same value in both. */
export function sameInputs<T extends object>(a: T | null, b: T): boolean {
  return sameBut(a, b, []);
}

/** True when nothing but the region list and the selected region ids differ. */
export function onlyRegionsOrSelectionDiffer(
  a: RegionLayerInputs | null,
  b: RegionLayerInputs,
): boolean {
  return sameBut(a, b, ['regions', 'selectedRegionIds']);
}

/** True when the camera is the only input that differs. */
export function onlyCameraDiffers(a: RegionLayerInputs | null, b: RegionLayerInputs): boolean {
  return sameBut(a, b, ['camera']);
}

/**
 * The inputs with the selected region ids of `kept` when both hold the same ids: a new set of the
 * same selection, as a click on the selected region makes, draws nothing new.
 */
export function keepingSameSelection(
  kept: RegionLayerInputs | null,
  inputs: RegionLayerInputs,
): RegionLayerInputs {
  const before = kept?.selectedRegionIds;
  const after = inputs.selectedRegionIds;
  if (!before || before === after || before.size !== after.size) return inputs;
  for (const id of after) if (!before.has(id)) return inputs;
  return { ...inputs, selectedRegionIds: before };
}

/** True when a change of the editor state alters anything a frame shows. */
export function editorChangeNeedsFrame(state: EditorState, previous: EditorState): boolean {
  if (state.dirtyCanvas && !previous.dirtyCanvas) return true;
  return (
    regionLayerEditorFields.some((field) => state[field] !== previous[field]) ||
    gridLayerEditorFields.some((field) => state[field] !== previous[field]) ||
    overlayEditorFields.some((field) => state[field] !== previous[field])
  );
}
