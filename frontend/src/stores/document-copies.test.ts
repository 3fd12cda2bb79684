import { beforeEach, describe, expect, it, vi } from 'vitest';
import { testRegion } from '../editor/render/scene-fixtures';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, VorelithProject } from '../model/project';
import { draftOf, storeChanged, storedDocument } from './document-copies';
import { useProjectStore } from './project-store';

const store = () => useProjectStore.getState();

function square(id: string, x: number): DieRegion {
  return testRegion({
    id,
    polygon: {
      vertices: [
        { xM: x, yM: 0 },
        { xM: x + 1, yM: 0 },
        { xM: x + 1, yM: 1 },
      ],
    },
  });
}

const jsonOf = (value: unknown) => JSON.parse(JSON.stringify(value)) as unknown;

describe('a changed document as stored', () => {
  const before = storedDocument({
    ...fallbackDefaultProject(),
    regions: [square('a', 0), square('b', 2)],
  });

  it.each<[string, (draft: VorelithProject) => VorelithProject]>([
    [
      'non-finite numbers, negative zero and left-out members',
      (draft) => {
        const [a] = draft.regions as [DieRegion];
        draft.regions[0] = {
          ...a,
          dynamicPowerW: Number.NaN,
          priority: -0,
          name: undefined,
          extra: () => 1,
          polygon: { vertices: [...a.polygon.vertices, undefined, { xM: Infinity, yM: -0 }] },
        } as unknown as DieRegion;
        return draft;
      },
    ],
    [
      'stored parts put into a new record',
      (draft) => {
        const [a, b] = draft.regions as [DieRegion, DieRegion];
        draft.regions.push({ ...b, id: 'c', polygon: a.polygon, sourceCells: [[1, 2]] });
        return draft;
      },
    ],
    [
      'a record in place of the list',
      (draft) => ({ ...draft, regions: [null, undefined] as unknown as DieRegion[] }),
    ],
  ])('equals its JSON copy for %s', (_, change) => {
    const stored = storeChanged(change(draftOf(before)), before);
    expect(stored).toStrictEqual(jsonOf(stored));
    expect(JSON.stringify(stored)).toBe(JSON.stringify(jsonOf(change(draftOf(before)))));
    for (const region of stored.regions) {
      if (region) expect(Object.isFrozen(region.polygon.vertices)).toBe(true);
    }
  });

  it('writes negative zero as zero, as its JSON copy does', () => {
    const stored = storeChanged(
      { ...draftOf(before), regions: [{ ...square('a', 0), priority: -0 }] },
      before,
    );
    expect(Object.is(stored.regions[0]?.priority, 0)).toBe(true);
  });

  it('stores a change of a document whose list holds a record that is no object', () => {
    const odd = storedDocument({ ...before, regions: [null, square('a', 0)] as DieRegion[] });
    const draft = draftOf(odd);
    draft.regions[1] = { ...(draft.regions[1] as DieRegion), name: 'Moved' };
    draft.regions.push(square('z', 5));
    const stored = storeChanged(draft, odd);
    expect(stored).toStrictEqual(jsonOf(draft));
  });

  it('keeps the stored parts a new record was built from', () => {
    const [a] = before.regions as [DieRegion];
    const stored = storeChanged(
      { ...draftOf(before), regions: [{ ...a, id: 'c', name: 'Copy' }] },
      before,
    );
    expect(stored.regions[0]?.polygon).toBe(a.polygon);
    expect(Object.isFrozen(stored.regions[0])).toBe(true);
  });
});

describe('the history of a sequence of edits', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    store().setProject({ ...fallbackDefaultProject(), regions: [square('a', 0), square('b', 2)] });
  });

  // A fixed sequence of the kinds of change the page makes, with undo and redo between them.
  const steps: ((time: number) => void)[] = [
    () =>
      store().commit('edit-vertices', (draft) => {
        const a = draft.regions[0] as DieRegion;
        const moved = a.polygon.vertices.map((v, k) => (k === 0 ? { ...v, xM: v.xM - 0.0005 } : v));
        draft.regions[0] = { ...a, polygon: { vertices: moved } };
        return draft;
      }),
    () =>
      store().commit('duplicate-regions', (draft) => {
        draft.regions.push({ ...(draft.regions[1] as DieRegion), id: 'c', name: 'C' });
        return draft;
      }),
    () => store().undo(),
    () =>
      store().commit('region-props', (draft) => ({
        ...draft,
        regions: draft.regions.map((r) => ({ ...r, dynamicPowerW: Number.NaN })),
      })),
    () => store().undo(),
    () => store().redo(),
    () =>
      store().commit('die-settings', (draft) => {
        draft.die.lengthXM = 0.02;
        draft.uiState.selectedRegionIds.push('a');
        return draft;
      }),
    () =>
      store().commit('delete-regions', (draft) => {
        draft.regions = draft.regions.filter((r) => r.id !== 'a').reverse();
        return draft;
      }),
    () => store().undo(),
    () => store().undo(),
    () => store().redo(),
  ];

  it('keeps every stored document as it was installed and equal to its JSON copy', () => {
    const texts = new Map<VorelithProject, string>();
    const documents = () => {
      const { project, past, future } = store();
      return [project as VorelithProject, ...past, ...future];
    };
    steps.forEach((step, index) => {
      vi.setSystemTime(10_000 + index * 1000);
      step(index);
      for (const document of documents()) {
        if (!texts.has(document)) texts.set(document, JSON.stringify(document));
      }
      for (const [document, text] of texts) {
        expect(JSON.stringify(document)).toBe(text);
        expect(document).toStrictEqual(jsonOf(document));
      }
    });
    expect(texts.size).toBeGreaterThan(5);
  });
});
