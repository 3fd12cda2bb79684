import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { VorelithProject } from '../../model/project';
import { initialEditorFields } from '../../stores/editor-store';
import {
  onlyCameraDiffers,
  onlyRegionsDiffer,
  regionLayerInputs,
  type RegionLayerView,
} from './layer-inputs';
import { testColors, testRegion } from './scene-fixtures';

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
  // The change, the inputs after it, whether it is the regions alone, whether it is the camera alone.
  const cases: [string, readonly unknown[], boolean, boolean][] = [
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
      false,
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
      'the camera and the grid shown',
      regionLayerInputs(project, { ...moved, showGrid: !editor.showGrid }, view),
      false,
      false,
    ],
  ];
  it.each(cases)('%s', (_, inputs, regionsAlone, cameraAlone) => {
    expect(onlyRegionsDiffer(drawn, inputs)).toBe(regionsAlone);
    expect(onlyCameraDiffers(drawn, inputs)).toBe(cameraAlone);
  });
});
