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

/**
 * Every input of the region layer, in a fixed order; the layer is redrawn only when one of them is a
 * different value. The documents are immutable, so identity stands for content.
 */
export function regionLayerInputs(
  project: VorelithProject,
  editor: SceneEditorState,
  view: RegionLayerView,
): readonly unknown[] {
  return [
    project.regions,
    editor.camera,
    project.leakageModels,
    project.uiState.referenceImage,
    ...regionLayerEditorFields.filter((field) => field !== 'camera').map((field) => editor[field]),
    view.width,
    view.height,
    view.devicePixelRatio,
    view.basePixelsPerMeter,
    view.colors,
    // Only the power modes colour and label regions by their metrics.
    editor.displayMode === 'power' || editor.displayMode === 'powerDensity'
      ? view.regionMetrics
      : null,
    view.drawReferenceImage,
  ];
}

/** Every input of the grid layer; it is redrawn whole whenever one of them is a different value. */
export function gridLayerInputs(
  project: VorelithProject,
  editor: SceneEditorState,
  view: Pick<
    RegionLayerView,
    'width' | 'height' | 'devicePixelRatio' | 'basePixelsPerMeter' | 'colors'
  >,
): readonly unknown[] {
  return [
    project.die,
    project.grid,
    ...gridLayerEditorFields.map((field) => editor[field]),
    view.width,
    view.height,
    view.devicePixelRatio,
    view.basePixelsPerMeter,
    view.colors,
  ];
}

/**
 * Every input of the overlays. An unchanged overlay canvas is left alone: redrawing it, even alike,
 * has the web view composite the window again, which costs more than the drawing.
 */
export function overlayLayerInputs(
  scene: Scene,
  view: Pick<RegionLayerView, 'devicePixelRatio' | 'colors'>,
): readonly unknown[] {
  const { viewport } = scene;
  return [
    viewport.camera,
    viewport.canvasWidth,
    viewport.canvasHeight,
    viewport.basePixelsPerMeter,
    view.devicePixelRatio,
    view.colors,
    scene.die,
    scene.tool,
    scene.draftPolygon,
    scene.draftValid,
    scene.polygonPreviewPoint,
    scene.draftRectCorner,
    scene.draftRectPreview,
    scene.editingVertices,
    scene.editingValid,
    scene.selectedVertexIndex,
    scene.showEdgeMidpoints,
    scene.marquee,
    scene.showAxes,
    scene.showRulers,
    scene.cursorScreen,
  ];
}

export function sameInputs(a: readonly unknown[] | null, b: readonly unknown[]): boolean {
  return a !== null && a.length === b.length && a.every((value, index) => value === b[index]);
}

/** Where the selected region ids stand among the inputs. */
export const selectedRegionIdsInput =
  4 + regionLayerEditorFields.filter((field) => field !== 'camera').indexOf('selectedRegionIds');

function onlyInputsDiffer(
  a: readonly unknown[] | null,
  b: readonly unknown[],
  ...at: number[]
): boolean {
  return (
    a !== null &&
    a.length === b.length &&
    a.every((value, index) => at.includes(index) || value === b[index])
  );
}

/** True when nothing but the region list and the selected region ids differ. */
export function onlyRegionsOrSelectionDiffer(
  a: readonly unknown[] | null,
  b: readonly unknown[],
): boolean {
  return onlyInputsDiffer(a, b, 0, selectedRegionIdsInput);
}

/** True when the camera, the second input, is the only one that differs. */
export function onlyCameraDiffers(a: readonly unknown[] | null, b: readonly unknown[]): boolean {
  return onlyInputsDiffer(a, b, 1);
}

/**
 * The inputs with the selected region ids of `kept` when both hold the same ids: a new set of the
 * same selection, as a click on the selected region makes, draws nothing new.
 */
export function keepingSameSelection(
  kept: readonly unknown[] | null,
  inputs: readonly unknown[],
): readonly unknown[] {
  const before = kept?.[selectedRegionIdsInput] as ReadonlySet<string> | undefined;
  const after = inputs[selectedRegionIdsInput] as ReadonlySet<string>;
  if (!before || before === after || before.size !== after.size) return inputs;
  for (const id of after) if (!before.has(id)) return inputs;
  const same = [...inputs];
  same[selectedRegionIdsInput] = before;
  return same;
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
