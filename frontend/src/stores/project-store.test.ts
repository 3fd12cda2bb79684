import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { testRegion } from '../editor/render/scene-fixtures';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, VorelithProject } from '../model/project';
import type { CommitLabel } from './commit-labels';
import { useProjectStore } from './project-store';

const store = () => useProjectStore.getState();
const names = () => store().past.map((project) => project.projectName);

function rename(name: string) {
  return (project: VorelithProject) => ({ ...project, projectName: name });
}

function commitAt(time: number, label: CommitLabel, name: string) {
  vi.setSystemTime(time);
  store().commit(label, rename(name));
}

// Older projects carry keys the model no longer has, such as `goalEnabled`.
function region(overrides: Record<string, unknown>): DieRegion {
  return testRegion({ id: 'r', ...overrides } as Partial<DieRegion> & { id: string });
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(10_000);
  store().setProject({ ...fallbackDefaultProject(), projectName: 'A' });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('commit', () => {
  it('does nothing and never calls the change with no document open', () => {
    useProjectStore.setState({ project: null });
    const change = vi.fn();
    store().commit('region-props', change);
    expect(change).not.toHaveBeenCalled();
    expect(store().isDirty).toBe(false);
  });

  it('hands the change a deep copy and installs its result', () => {
    const before = store().project;
    store().commit('die-name', (draft) => {
      draft.die.name = 'Changed';
      return draft;
    });
    expect(before?.die.name).toBe('Die');
    expect(store().project?.die.name).toBe('Changed');
    // Stored documents never change, so the history keeps the one from before as it is.
    expect(store().past[0]).toBe(before);
    expect(store().isDirty).toBe(true);
  });

  it.each([
    ['499 ms apart coalesce into one step', 499, ['A']],
    ['500 ms apart form two steps', 500, ['A', 'B']],
  ])('two commits with one label %s', (_name, gap, expectedPast) => {
    commitAt(10_000, 'region-props', 'B');
    commitAt(10_000 + gap, 'region-props', 'C');
    expect(names()).toEqual(expectedPast);
    expect(store().project?.projectName).toBe('C');
  });

  it('measures the window from the latest commit of a series', () => {
    for (let step = 0; step < 5; step += 1)
      commitAt(10_000 + step * 400, 'edit-vertices', `V${step}`);
    expect(names()).toEqual(['A']);
    expect(store().lastCommitTime).toBe(11_600);
  });

  it('starts a new step for every change of label', () => {
    commitAt(10_000, 'region-props', 'B');
    commitAt(10_010, 'die-name', 'C');
    commitAt(10_020, 'region-props', 'D');
    expect(names()).toEqual(['A', 'B', 'C']);
  });

  it.each<[string, (draft: VorelithProject) => VorelithProject]>([
    ['the draft as it came', (draft) => draft],
    ['a field set to its own value', (draft) => ({ ...draft, projectName: 'B' })],
    [
      'a region rebuilt with its own values',
      (draft) => ({
        ...draft,
        regions: draft.regions.map((r) => ({
          ...r,
          polygon: { vertices: [...r.polygon.vertices] },
        })),
      }),
    ],
    ['an empty delete', (draft) => ({ ...draft, regions: draft.regions.filter(() => true) })],
  ])(
    'records no step and keeps the redo list for a change that changes nothing: %s',
    (_, change) => {
      store().setProject({ ...fallbackDefaultProject(), projectName: 'A', regions: [region({})] });
      commitAt(10_000, 'region-props', 'B');
      commitAt(20_000, 'die-name', 'C');
      store().undo();
      const before = store().project;
      vi.setSystemTime(30_000);
      store().commit('delete-regions', change);
      expect(store().project).toBe(before);
      expect(names()).toEqual(['A']);
      expect(store().future.map((project) => project.projectName)).toEqual(['C']);
      expect(store().lastCommitLabel).toBe('die-name');
    },
  );

  it('keeps a series one step across a commit of it that changed nothing', () => {
    commitAt(10_000, 'edit-vertices', 'B');
    vi.setSystemTime(10_400);
    store().commit('edit-vertices', (draft) => draft);
    commitAt(10_800, 'edit-vertices', 'C');
    expect(names()).toEqual(['A']);
    expect(store().project?.projectName).toBe('C');
  });

  it('marks nothing dirty for a change that changes nothing', () => {
    store().commit('sync-ui', (draft) => draft);
    expect(names()).toEqual([]);
    expect(store().isDirty).toBe(false);
  });

  it('keeps only the newest 50 snapshots', () => {
    for (let step = 1; step <= 51; step += 1) {
      commitAt(10_000 + step * 1000, 'region-props', `S${step}`);
    }
    expect(store().past).toHaveLength(50);
    for (let step = 0; step < 50; step += 1) store().undo();
    expect(store().project?.projectName).toBe('S1');
    expect(store().canUndo()).toBe(false);
  });

  it('coalesces with the previous commit after an undo, keeping the redo list', () => {
    commitAt(10_000, 'die-name', 'B');
    commitAt(20_000, 'region-props', 'C');
    vi.setSystemTime(20_100);
    store().undo();
    commitAt(20_200, 'region-props', 'D');
    expect(names()).toEqual(['A']);
    expect(store().project?.projectName).toBe('D');
    expect(store().future.map((project) => project.projectName)).toEqual(['C']);

    store().undo();
    expect(store().project?.projectName).toBe('A');
    store().redo();
    expect(store().project?.projectName).toBe('D');
    store().redo();
    expect(store().project?.projectName).toBe('C');
  });

  it('empties the redo list with a new history entry', () => {
    commitAt(10_000, 'region-props', 'B');
    store().undo();
    commitAt(20_000, 'die-name', 'C');
    expect(store().canRedo()).toBe(false);
  });
});

describe('taking back an edit', () => {
  it('returns the document, its history and its marks to where the edit began', () => {
    commitAt(10_000, 'die-name', 'B');
    store().undo();
    store().markClean();
    const before = { ...store() };
    const mark = store().beginEdit();
    // Keys further apart than a step's window make several steps.
    for (const [k, time] of [10_100, 11_000, 12_000].entries())
      commitAt(time, 'region-props', `E${k}`);
    expect(store().past.length).toBeGreaterThan(1);
    expect(store().takeBackEdit(mark)).toBe(true);
    expect(store()).toMatchObject({
      project: before.project,
      past: before.past,
      future: before.future,
      isDirty: false,
      lastCommitLabel: before.lastCommitLabel,
      lastCommitTime: before.lastCommitTime,
    });
    expect(store().takeBackEdit(mark)).toBe(false);
  });

  it('takes an edit back across a commit that changed nothing', () => {
    const mark = store().beginEdit();
    commitAt(10_100, 'region-props', 'E');
    store().commit('sync-ui', (draft) => draft);
    expect(store().takeBackEdit(mark)).toBe(true);
    expect(store().project?.projectName).toBe('A');
  });

  it.each<[string, () => void]>([
    ['a commit under another label', () => commitAt(10_200, 'die-name', 'X')],
    ['an undo', () => store().undo()],
    ['a new document', () => store().setProject(fallbackDefaultProject())],
    ['another edit', () => store().beginEdit()],
  ])('keeps what was committed when %s came between', (_, between) => {
    commitAt(9_000, 'die-name', 'B');
    store().undo();
    const mark = store().beginEdit();
    commitAt(10_100, 'region-props', 'E');
    between();
    const after = store().project;
    expect(store().takeBackEdit(mark)).toBe(false);
    expect(store().project).toBe(after);
  });
});

describe('undo and redo', () => {
  it('does nothing right after setProject and leaves the document clean', () => {
    store().undo();
    store().redo();
    expect(store().project?.projectName).toBe('A');
    expect(store().isDirty).toBe(false);
  });

  it('walks the history and always marks the document dirty', () => {
    commitAt(10_000, 'region-props', 'B');
    store().markClean();
    store().undo();
    expect([store().project?.projectName, store().isDirty]).toEqual(['A', true]);
    store().markClean();
    store().redo();
    expect([store().project?.projectName, store().isDirty]).toEqual(['B', true]);
  });

  it('installs snapshots that no later change can reach', () => {
    commitAt(10_000, 'region-props', 'B');
    const snapshot = store().past[0] as VorelithProject;
    store().undo();
    expect(store().project).toBe(snapshot);
    commitAt(20_000, 'die-name', 'C');
    store().commit('die-settings', (draft) => {
      draft.die.lengthXM = 1;
      return draft;
    });
    expect([snapshot.projectName, snapshot.die.lengthXM]).toEqual(['A', 0.0425]);
    expect(() => {
      (snapshot.die as { lengthXM: number }).lengthXM = 2;
    }).toThrow(TypeError);
  });

  it('leaves the label and time of the last commit alone', () => {
    commitAt(10_000, 'region-props', 'B');
    store().undo();
    expect([store().lastCommitLabel, store().lastCommitTime]).toEqual(['region-props', 10_000]);
  });
});

describe('setProject', () => {
  it('installs a copy, clears the history, the dirty flag and the path', () => {
    commitAt(10_000, 'region-props', 'B');
    store().setFilePath('/tmp/a.vorelith.json');
    const project = fallbackDefaultProject();
    store().setProject(project);
    expect(store().project).not.toBe(project);
    expect(store().project).toEqual(project);
    expect(store()).toMatchObject({
      isDirty: false,
      filePath: null,
      past: [],
      future: [],
      lastCommitLabel: null,
      lastCommitTime: 0,
    });
  });

  it('keeps the path it is given', () => {
    store().setProject(fallbackDefaultProject(), '/data/chip.vorelith.json');
    expect(store().filePath).toBe('/data/chip.vorelith.json');
  });

  it('fills missing display flags and migrates the goal flag', () => {
    const dropped = new Set(['goalMode', 'renderMode', 'visible', 'locked']);
    const legacy = Object.fromEntries(
      Object.entries(region({ goalEnabled: true })).filter(([key]) => !dropped.has(key)),
    ) as unknown as DieRegion;
    store().setProject({ ...fallbackDefaultProject(), regions: [legacy] });
    expect(store().project?.regions[0]).toEqual(
      region({ goalMode: 'monitoring', renderMode: 'filled', visible: true, locked: false }),
    );
  });

  it('recolours all regions from the google palette when one wears an earlier colour', () => {
    const regions = [region({ color: '#123456' }), region({ color: '#F74F8E' })];
    store().setProject({ ...fallbackDefaultProject(), regions });
    expect(store().project?.regions.map((r) => r.color)).toEqual(['#4285F4', '#EA4335']);
  });

  it('keeps the colours when no region wears an earlier colour', () => {
    const regions = [region({ color: '#123456' }), region({ color: '#abcdef' })];
    store().setProject({ ...fallbackDefaultProject(), regions });
    expect(store().project?.regions.map((r) => r.color)).toEqual(['#123456', '#abcdef']);
  });
});

describe('stored documents', () => {
  const regions = [
    region({
      id: 'a',
      name: 'A',
      polygon: {
        vertices: [
          { xM: 0, yM: 0 },
          { xM: 1, yM: 0 },
          { xM: 0, yM: 1 },
        ],
      },
    }),
    region({ id: 'b', name: 'B' }),
    region({ id: 'c', name: 'C' }),
  ];
  beforeEach(() => store().setProject({ ...fallbackDefaultProject(), regions }));

  it('keep the regions a change left alone as the same objects', () => {
    const before = store().project as VorelithProject;
    store().commit('region-props', (draft) => {
      draft.regions[1] = { ...(draft.regions[1] as DieRegion), name: 'B2' };
      // Rebuilt with the values it had, a record stays the stored one.
      draft.regions[2] = { ...(draft.regions[2] as DieRegion) };
      return draft;
    });
    const after = store().project as VorelithProject;
    expect(after.regions.map((r, index) => r === before.regions[index])).toEqual([
      true,
      false,
      true,
    ]);
    expect(after.regions[1]?.name).toBe('B2');
    expect(after.regions[1]?.polygon).toBe(before.regions[1]?.polygon);
    expect([after.die, after.grid, after.uiState]).toEqual([
      before.die,
      before.grid,
      before.uiState,
    ]);
    expect(after.die).toBe(before.die);

    store().commit('sync-ui', (draft) => draft);
    expect(store().project?.regions).toBe(after.regions);
    store().commit('delete-regions', (draft) => {
      draft.regions = draft.regions.filter((r) => r.id !== 'a');
      return draft;
    });
    expect(store().project?.regions).toEqual(after.regions.slice(1));
    expect(store().project?.regions[0]).toBe(after.regions[1]);
  });

  it('hold exactly what their JSON form holds, whatever the change returned', () => {
    store().commit('region-props', (draft) => ({
      ...draft,
      regions: draft.regions.map((r, index) =>
        index === 0 ? { ...r, dynamicPowerW: Number.NaN, deratingFactor: Infinity } : r,
      ),
      die: { ...draft.die, thicknessZM: Number.NEGATIVE_INFINITY, extra: undefined },
    }));
    const project = store().project as VorelithProject;
    expect(project).toEqual(JSON.parse(JSON.stringify(project)));
    expect([project.regions[0]?.dynamicPowerW, project.regions[0]?.deratingFactor]).toEqual([
      null,
      null,
    ]);
    expect(project.die.thicknessZM).toBeNull();
    expect('extra' in project.die).toBe(false);
  });

  it('refuse changes in place, down to the vertices, also through a draft', () => {
    const project = store().project as VorelithProject;
    const vertex = project.regions[0]?.polygon.vertices[0] as { xM: number };
    expect(() => {
      vertex.xM = 5;
    }).toThrow(TypeError);
    expect(() =>
      store().commit('region-visibility', (draft) => {
        (draft.regions[0] as { visible: boolean }).visible = false;
        return draft;
      }),
    ).toThrow(TypeError);
    expect(store().project).toBe(project);
    store().commit('region-visibility', (draft) => {
      draft.regions.pop();
      return draft;
    });
    expect(project.regions).toHaveLength(3);
  });

  it('hand a change the stored records and keep what it put in isolated', () => {
    const before = store().project as VorelithProject;
    const vertices = [
      { xM: 0, yM: 0 },
      { xM: 2, yM: 0 },
      { xM: 0, yM: 2 },
    ];
    let handed: readonly DieRegion[] = [];
    store().commit('edit-vertices', (draft) => {
      handed = [...draft.regions];
      draft.regions[0] = { ...(draft.regions[0] as DieRegion), polygon: { vertices } };
      return draft;
    });
    expect(handed.every((r, index) => r === before.regions[index] && Object.isFrozen(r))).toBe(
      true,
    );
    const after = store().project as VorelithProject;
    expect(after.regions.slice(1)).toEqual(before.regions.slice(1));
    expect(after.regions[1]).toBe(before.regions[1]);
    (vertices[0] as { xM: number }).xM = 9;
    expect(after.regions[0]?.polygon.vertices[0]).toEqual({ xM: 0, yM: 0 });
    expect(Object.isFrozen(after.regions[0]?.polygon.vertices[0])).toBe(true);
    expect(before.regions[0]?.polygon.vertices[1]).toEqual({ xM: 1, yM: 0 });
    expect(after).toEqual(JSON.parse(JSON.stringify(after)));
  });
});
