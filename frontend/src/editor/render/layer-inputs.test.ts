import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { VorelithProject } from '../../model/project';
import { initialEditorFields } from '../../stores/editor-store';
import { onlyRegionsDiffer, regionLayerInputs, type RegionLayerView } from './layer-inputs';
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

describe('which change of the region layer inputs is a change of the regions alone', () => {
  const cases: [string, readonly unknown[], boolean][] = [
    ['the regions', regionLayerInputs(noRegions, editor, view), true],
    ['nothing', regionLayerInputs(project, editor, view), true],
    [
      'the regions and the camera',
      regionLayerInputs(noRegions, { ...editor, camera: { ...editor.camera, x: 0.001 } }, view),
      false,
    ],
    [
      'the regions and the display mode',
      regionLayerInputs(noRegions, { ...editor, displayMode: 'wireframe' }, view),
      false,
    ],
    [
      'the regions and the selection',
      regionLayerInputs(noRegions, { ...editor, selectedRegionIds: new Set(['a']) }, view),
      false,
    ],
    [
      'the regions and the colours',
      regionLayerInputs(noRegions, editor, { ...view, colors: { ...testColors } }),
      false,
    ],
    [
      'the regions and the width',
      regionLayerInputs(noRegions, editor, { ...view, width: 301 }),
      false,
    ],
  ];
  it.each(cases)('%s', (_, inputs, regionsAlone) => {
    expect(onlyRegionsDiffer(drawn, inputs)).toBe(regionsAlone);
  });
});
