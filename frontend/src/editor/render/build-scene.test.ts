import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { ReferenceImage, VorelithProject } from '../../model/project';
import { initialEditorFields } from '../../stores/editor-store';
import { buildScene } from './build-scene';
import { mmRect, testRegion, testViewport } from './scene-fixtures';

const image: ReferenceImage = {
  sourcePath: '/tmp/plan.png',
  fileName: null,
  originXM: 0,
  originYM: 0,
  widthM: 0.01,
  heightM: 0.005,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
};

const bowTie = [
  { xM: 0, yM: 0 },
  { xM: 1, yM: 1 },
  { xM: 1, yM: 0 },
  { xM: 0, yM: 1 },
];

function project(): VorelithProject {
  const base = fallbackDefaultProject();
  return {
    ...base,
    regions: [
      testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 2, 2) } }),
      testRegion({ id: 'b', polygon: { vertices: bowTie } }),
    ],
    uiState: { ...base.uiState, referenceImage: image },
  };
}

function scene(editor: Partial<ReturnType<typeof initialEditorFields>>) {
  return buildScene({
    project: project(),
    editor: { ...initialEditorFields(), ...editor },
    viewport: testViewport,
    regionMetrics: [],
    cursorScreen: null,
  });
}

describe('buildScene', () => {
  it.each([
    ['one region selected in the select tool', 'select', ['a'], mmRect(0, 0, 2, 2)],
    ['one region selected in the vertex tool', 'vertex', ['a'], mmRect(0, 0, 2, 2)],
    ['another tool', 'rectangle', ['a'], null],
    ['two regions selected', 'select', ['a', 'b'], null],
    ['a selected id that names no region', 'select', ['gone'], null],
  ] as const)('edits vertices for %s', (_name, tool, ids, expected) => {
    expect(scene({ tool, selectedRegionIds: new Set(ids) }).editingVertices).toEqual(expected);
  });

  it('checks the edited outline and shows edge midpoints in the editing tools', () => {
    const edited = scene({ tool: 'vertex', selectedRegionIds: new Set(['b']) });
    expect(edited.editingValid).toBe(false);
    expect(edited.showEdgeMidpoints).toBe(true);
    expect(scene({ tool: 'pan' }).showEdgeMidpoints).toBe(false);
  });

  it('lays the pending image placement over the project image', () => {
    const placement = { originXM: 0.001, originYM: 0.002, widthM: 0.003, heightM: 0.004 };
    expect(scene({ referenceImageDraft: placement }).referenceImage).toEqual({
      ...image,
      ...placement,
    });
    expect(scene({}).referenceImage).toEqual(image);
  });
});
