import type { DieRegion, VorelithProject } from '../model/project';

// Stored documents are frozen, so a later change can reach none of them and parts that did not change
// are shared between the documents, their drafts and the history. Only a document's region list is
// left unfrozen: in this web view freezing a list of thousands costs milliseconds per commit and slows
// every later read of it, and no draft is ever handed a stored list.

function deepFreeze<T>(value: T): T {
  if (typeof value === 'object' && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const item of Object.values(value)) deepFreeze(item);
  }
  return value;
}

/** The JSON form read back: non-finite numbers become null, undefined members disappear. */
function jsonCopy<T>(value: T): T {
  return JSON.parse(JSON.stringify(value)) as T;
}

// The region records of stored documents, known without asking each whether it is frozen.
const storedRecords = new WeakSet<DieRegion>();

const leftOutOfJson = (value: unknown) =>
  value === undefined || typeof value === 'function' || typeof value === 'symbol';

/**
 * The stored form of a value: its JSON copy, frozen, in which every frozen part of the value (a part of
 * a stored document) is kept as it is instead of being copied.
 */
function storedValue(value: unknown): unknown {
  if (typeof value === 'number') return Number.isFinite(value) ? value + 0 : null;
  if (typeof value !== 'object' || value === null || Object.isFrozen(value)) return value;
  if ('toJSON' in value) return deepFreeze(jsonCopy(value));
  if (Array.isArray(value)) {
    return Object.freeze(
      value.map((item: unknown) => (leftOutOfJson(item) ? null : storedValue(item))),
    );
  }
  const stored: Record<string, unknown> = {};
  for (const [key, member] of Object.entries(value)) {
    if (!leftOutOfJson(member)) stored[key] = storedValue(member);
  }
  return Object.freeze(stored);
}

/** A copy of the project that holds exactly what its JSON form holds, frozen but for its region list. */
export function storedDocument(project: VorelithProject): VorelithProject {
  const copy = jsonCopy(project);
  for (const region of copy.regions) {
    if (typeof region === 'object' && region !== null) storedRecords.add(deepFreeze(region));
  }
  for (const [key, value] of Object.entries(copy)) if (key !== 'regions') deepFreeze(value);
  return Object.freeze(copy);
}

/**
 * The document a change is handed: fresh copies of every part but the regions, and a fresh region
 * list holding the stored (frozen) records themselves, so that a commit on a large die copies none of
 * them. A change replaces the records it changes.
 */
export function draftOf(stored: VorelithProject): VorelithProject {
  const { regions, ...rest } = stored;
  const draft = jsonCopy(rest) as VorelithProject;
  draft.regions = [...regions];
  return draft;
}

/** True when both records have the same members with identical values; `same` compares the values. */
function sameMembers(
  a: object,
  b: object,
  same: (key: string, x: unknown, y: unknown) => boolean,
): boolean {
  const first = a as Record<string, unknown>;
  const second = b as Record<string, unknown>;
  let members = 0;
  for (const key in first) {
    if (!Object.hasOwn(first, key)) continue;
    members++;
    if (!Object.hasOwn(second, key) || !same(key, first[key], second[key])) return false;
  }
  for (const key in second) if (Object.hasOwn(second, key)) members--;
  return members === 0;
}

const identical = (_: string, x: unknown, y: unknown) => x === y;

const isRecord = (value: unknown): value is object => typeof value === 'object' && value !== null;

/** Two vertex lists of the same points, so that an outline rebuilt where it was counts as unchanged. */
function sameVertices(x: unknown, y: unknown): boolean {
  if (x === y) return true;
  if (!Array.isArray(x) || !Array.isArray(y) || x.length !== y.length) return false;
  return x.every((point: unknown, index) => {
    const other: unknown = y[index];
    return (
      point === other ||
      (isRecord(point) && isRecord(other) && sameMembers(point, other, identical))
    );
  });
}

/** A rebuilt record that holds the stored record's own values, its polygon's included. */
function sameRegion(region: DieRegion, stored: DieRegion): boolean {
  return sameMembers(region, stored, (key, x, y) => {
    if (key !== 'polygon' || x === y || !isRecord(x) || !isRecord(y)) return x === y;
    return sameMembers(x, y, (member, a, b) =>
      member === 'vertices' ? sameVertices(a, b) : a === b,
    );
  });
}

/**
 * The stored records of a change's region list. Records taken from a stored document are kept; a
 * record built anew becomes the stored record of its id when it holds the same values, else its stored
 * form. Only the records that are not stored ones cost more than a comparison.
 */
function storedRegions(regions: readonly DieRegion[], before: readonly DieRegion[]): DieRegion[] {
  let byId: Map<string, DieRegion> | null = null;
  const previousOf = (region: DieRegion, index: number) => {
    const atIndex = before[index];
    if (atIndex?.id === region.id) return atIndex;
    byId ??= new Map(before.map((stored) => [stored?.id, stored]));
    return byId.get(region.id);
  };
  return regions.map((region, index) => {
    if (region === before[index] || storedRecords.has(region)) return region;
    if (typeof region !== 'object' || region === null || Object.isFrozen(region)) {
      return (leftOutOfJson(region) ? null : storedValue(region)) as DieRegion;
    }
    const previous = previousOf(region, index);
    if (previous && sameRegion(region, previous)) return previous;
    const stored = storedValue(region) as DieRegion;
    storedRecords.add(stored);
    return stored;
  });
}

/**
 * Turns what a change returned into a stored document equal to its JSON copy. Records and parts that
 * did not change are the document's own objects again: a region list with every record in its place
 * is the list from before, and every other part whose JSON text did not change is the part from before.
 */
export function storeChanged(result: VorelithProject, before: VorelithProject): VorelithProject {
  const stored: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(result)) {
    if (leftOutOfJson(value)) continue;
    if (key === 'regions' && Array.isArray(value)) {
      const regions = storedRegions(value as DieRegion[], before.regions);
      const sameList =
        regions.length === before.regions.length &&
        regions.every((region, index) => region === before.regions[index]);
      stored.regions = sameList ? before.regions : regions;
      continue;
    }
    const text = JSON.stringify(value);
    const previous = (before as unknown as Record<string, unknown>)[key];
    stored[key] =
      previous !== undefined && JSON.stringify(previous) === text
        ? previous
        : deepFreeze(JSON.parse(text) as unknown);
  }
  return Object.freeze(stored) as unknown as VorelithProject;
}
