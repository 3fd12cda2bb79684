import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, VorelithProject } from '../model/project';
import { storedDocument } from '../stores/document-copies';
import { commandArgsJson, projectJson } from './args-json';
import type { ArgsJson } from './bridge';

const joined = (texts: ArgsJson) => (typeof texts === 'string' ? texts : texts.join(''));

function withRegions(regions: object[]): VorelithProject {
  return { ...fallbackDefaultProject(), regions: regions as DieRegion[] };
}

const square = {
  id: 'a',
  name: 'Core',
  polygon: {
    vertices: [
      { xM: 0, yM: 0 },
      { xM: 0.001, yM: 0 },
      { xM: 0.001, yM: 0.001 },
    ],
  },
  dynamicPowerW: 1.5,
};

describe('the JSON text of command arguments', () => {
  const projects: [string, VorelithProject][] = [
    ['a stored document', storedDocument(withRegions([square, { ...square, id: 'b' }]))],
    ['a project being edited', withRegions([square])],
    [
      'non-finite numbers and missing members',
      withRegions([{ ...square, dynamicPowerW: NaN, name: undefined }]),
    ],
    ['no regions', withRegions([])],
  ];

  it.each(projects)('is what JSON.stringify writes, for %s', (_, project) => {
    expect(projectJson(project).join('')).toBe(JSON.stringify(project));
    const args = { project, previewTemperatureC: 85, extra: undefined, tag: Symbol('tag') };
    expect(joined(commandArgsJson(args))).toBe(JSON.stringify(args));
  });

  it('writes arguments without a project as one text, as JSON.stringify does', () => {
    for (const args of [{}, { path: '/tmp/a b.json' }, { project: null, n: Infinity }]) {
      expect(commandArgsJson(args)).toBe(JSON.stringify(args));
    }
  });

  it('keeps the text of an unchanged region when only another region changed', () => {
    const before = storedDocument(withRegions([square, { ...square, id: 'b' }]));
    const [first, second] = before.regions as [DieRegion, DieRegion];
    const moved = Object.freeze({ ...second, dynamicPowerW: 2 });
    const after = Object.freeze({ ...before, regions: [first, moved] }) as VorelithProject;
    expect(projectJson(after).join('')).toBe(JSON.stringify(after));
    expect(projectJson(before).join('')).toBe(JSON.stringify(before));
  });

  it('hands over each region text on its own, after its comma, between the texts around them', () => {
    const project = storedDocument(withRegions([square, { ...square, id: 'b' }]));
    const [first, second] = project.regions.map((region) => JSON.stringify(region));
    expect(commandArgsJson({ project, previewTemperatureC: 85 })).toEqual([
      expect.stringMatching(/^\{"project":\{"schemaVersion".*"regions":\[$/),
      first,
      `,${second}`,
      expect.stringMatching(/^\],"uiState":.*\},"previewTemperatureC":85\}$/),
    ]);
    expect(commandArgsJson({ project: withRegions([]) })).toEqual([
      JSON.stringify({ project: withRegions([]) }),
    ]);
  });
});
