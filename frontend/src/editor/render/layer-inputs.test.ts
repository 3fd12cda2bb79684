import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { VorelithProject } from '../../model/project';
import { initialEditorFields } from '../../stores/editor-store';
import {
  gridLayerInputs,
  keepingSameSelection,
  onlyCameraDiffers,
  onlyRegionsOrSelectionDiffer,
  overlayLayerInputs,
  regionLayerInputs,
  sameInputs,
  type RegionLayerInputs,
  type RegionLayerView,
} from './layer-inputs';
import type { Scene } from './scene';
import { testColors, testRegion, testScene } from './scene-fixtures';

const project: VorelithProject = {
  ...fallbackDefaultProject(),
  regions: [testRegion({ id: 'a' })],
};
const editor = initialEditorFields();
const view: RegionLayerView = {
  width: 300,
  height: 200,
  devicePixelRatio: 1,
  basePixelsPerMeter: 1000,
  colors: testColors,
  regionMetrics: [],
  drawReferenceImage: () => {},
};
const drawn = regionLayerInputs(project, editor, view);
const noRegions = { ...project, regions: [] };
const moved = { ...editor, camera: { ...editor.camera, x: 0.001 } };

describe('which change of the region layer inputs is one of the regions or the camera alone', () => {
  // The change, the inputs after it, whether it is the regions or the selection alone, whether it is
  // the camera alone.
  const cases: [string, RegionLayerInputs, boolean, boolean][] = [
    ['nothing', regionLayerInputs(project, editor, view), true, true],
    ['the regions', regionLayerInputs(noRegions, editor, view), true, false],
    ['the camera', regionLayerInputs(project, moved, view), false, true],
    ['the regions and the camera', regionLayerInputs(noRegions, moved, view), false, false],
    [
      'the display mode',
      regionLayerInputs(project, { ...editor, displayMode: 'wireframe' }, view),
      false,
      false,
    ],
    [
      'the selection',
      regionLayerInputs(project, { ...editor, selectedRegionIds: new Set(['a']) }, view),
      true,
      false,
    ],
    [
      'the colours',
      regionLayerInputs(project, editor, { ...view, colors: { ...testColors } }),
      false,
      false,
    ],
    ['the width', regionLayerInputs(project, editor, { ...view, width: 301 }), false, false],
    [
      'the camera and the labels shown',
      regionLayerInputs(project, { ...moved, showLabels: !editor.showLabels }, view),
      false,
      false,
    ],
  ];
  it.each(cases)('%s', (_, inputs, regionsAlone, cameraAlone) => {
    expect(onlyRegionsOrSelectionDiffer(drawn, inputs)).toBe(regionsAlone);
    expect(onlyCameraDiffers(drawn, inputs)).toBe(cameraAlone);
  });
});

describe('a change of the selection among the region layer inputs', () => {
  const selecting = (ids: string[], base = editor) => ({
    ...base,
    selectedRegionIds: new Set(ids),
  });
  const selected = regionLayerInputs(project, selecting(['a']), view);

  it.each([
    ['the selection', regionLayerInputs(project, selecting(['a']), view), true],
    ['the selection and the regions', regionLayerInputs(noRegions, selecting(['a']), view), true],
    ['the regions', regionLayerInputs(noRegions, editor, view), true],
    [
      'the selection and the camera',
      regionLayerInputs(project, selecting(['a'], moved), view),
      false,
    ],
    [
      'the selection and the labels shown',
      regionLayerInputs(
        project,
        selecting(['a'], { ...editor, showLabels: !editor.showLabels }),
        view,
      ),
      false,
    ],
  ] as const)('%s', (_, inputs, alone) => {
    expect(onlyRegionsOrSelectionDiffer(drawn, inputs)).toBe(alone);
  });

  it('keeps the drawn set when a new one holds the same ids, and only then', () => {
    const again = regionLayerInputs(project, selecting(['a']), view);
    expect(sameInputs(selected, again)).toBe(false);
    expect(sameInputs(selected, keepingSameSelection(selected, again))).toBe(true);
    const other = regionLayerInputs(project, selecting(['b']), view);
    expect(keepingSameSelection(selected, other)).toBe(other);
    const more = regionLayerInputs(project, selecting(['a', 'b']), view);
    expect(keepingSameSelection(selected, more)).toBe(more);
    expect(keepingSameSelection(null, again)).toBe(again);
  });
});

describe('which layers a change redraws', () => {
  const gridDrawn = gridLayerInputs(project, editor, view);
  // The change as the project and editor state after it, whether it redraws the region layer, and
  // whether it redraws the grid layer.
  const cases: [string, VorelithProject, typeof editor, boolean, boolean][] = [
    ['nothing', project, editor, false, false],
    ['the grid shown', project, { ...editor, showGrid: !editor.showGrid }, false, true],
    ['the selected cells', project, { ...editor, selectedCells: new Set(['1,2']) }, false, true],
    ['the grid', { ...project, grid: { ...project.grid, nx: 7 } }, editor, false, true],
    ['the die', { ...project, die: { ...project.die, lengthXM: 0.02 } }, editor, false, true],
    ['the regions', noRegions, editor, true, false],
    [
      'the selected regions',
      project,
      { ...editor, selectedRegionIds: new Set(['a']) },
      true,
      false,
    ],
    ['the labels shown', project, { ...editor, showLabels: !editor.showLabels }, true, false],
    ['the camera', project, moved, true, true],
  ];
  it.each(cases)('%s', (_, changedProject, changedEditor, regionLayer, gridLayer) => {
    expect(sameInputs(drawn, regionLayerInputs(changedProject, changedEditor, view))).toBe(
      !regionLayer,
    );
    expect(sameInputs(gridDrawn, gridLayerInputs(changedProject, changedEditor, view))).toBe(
      !gridLayer,
    );
  });
});

describe('which change of the metrics redraws the region layer', () => {
  const newMetrics = { ...view, regionMetrics: [] };
  it.each([
    ['default', false],
    ['wireframe', false],
    ['power', true],
    ['powerDensity', true],
  ] as const)('in the %s mode: %s', (displayMode, redrawn) => {
    const shown = { ...editor, displayMode };
    const before = regionLayerInputs(project, shown, view);
    expect(sameInputs(before, regionLayerInputs(project, shown, newMetrics))).toBe(!redrawn);
  });
});

describe('which change redraws the overlays', () => {
  const scene = testScene();
  const drawnOverlays = overlayLayerInputs(scene, view);
  const cases: [string, Scene, RegionLayerView, boolean][] = [
    ['nothing', { ...scene }, view, false],
    ['the pointer', { ...scene, cursorScreen: { x: 1, y: 2 } }, view, true],
    ['the tool', { ...scene, tool: 'polygon' }, view, true],
    [
      'the camera',
      { ...scene, viewport: { ...scene.viewport, camera: { ...scene.viewport.camera } } },
      view,
      true,
    ],
    ['the device pixel ratio', scene, { ...view, devicePixelRatio: 2 }, true],
    ['the regions', { ...scene, regions: [] }, view, false],
    ['the labels shown', { ...scene, showLabels: !scene.showLabels }, view, false],
  ];
  it.each(cases)('%s', (_, changed, changedView, redrawn) => {
    expect(sameInputs(drawnOverlays, overlayLayerInputs(changed, changedView))).toBe(!redrawn);
  });
});
