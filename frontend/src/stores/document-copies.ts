import type { DieRegion, VorelithProject } from '../model/project';

// Stored documents are frozen all the way down, so a later change can reach none of them and parts
// that did not change can be shared between the document, its draft and the history.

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

/** A frozen copy of the project that holds exactly what its JSON form holds. */
export function storedDocument(project: VorelithProject): VorelithProject {
  return deepFreeze(jsonCopy(project));
}

/**
 * The copy a change may modify: fresh objects down to every region and its polygon, while the vertex
 * and cell lists stay shared with the stored document (frozen: a change replaces them).
 */
export function draftOf(stored: VorelithProject): {
  draft: VorelithProject;
  sources: Map<DieRegion, DieRegion>;
} {
  const sources = new Map<DieRegion, DieRegion>();
  const { regions, ...rest } = stored;
  const draft = jsonCopy(rest) as VorelithProject;
  draft.regions = regions.map((region) => {
    // The region records read from files always have a polygon; partial ones are copied as they are.
    const copy = region.polygon ? { ...region, polygon: { ...region.polygon } } : { ...region };
    sources.set(copy, region);
    return copy;
  });
  return { draft, sources };
}

/**
 * The copy a change that replaces records may modify: a fresh region list holding the stored
 * (frozen) region records themselves, so a large die costs no copy of its regions.
 */
export function shallowDraftOf(stored: VorelithProject): VorelithProject {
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

// Written without building key lists: a commit compares every region of a large die.
function sameRegion(region: DieRegion, source: DieRegion): boolean {
  return sameMembers(region, source, (key, x, y) => {
    if (key !== 'polygon' || x === y || !x || !y) return x === y;
    return sameMembers(x, y, identical);
  });
}

/** The changed region as stored: its JSON copy, keeping the lists it shares with its source. */
function storedRegion(region: DieRegion, source: DieRegion | undefined): DieRegion {
  const sharedVertices =
    source?.polygon && region.polygon?.vertices === source.polygon.vertices
      ? source.polygon.vertices
      : null;
  const sharedCells =
    source && region.sourceCells !== null && region.sourceCells === source.sourceCells
      ? source.sourceCells
      : null;
  const copy = jsonCopy({
    ...region,
    polygon: sharedVertices ? { ...region.polygon, vertices: [] } : region.polygon,
    sourceCells: sharedCells ? [] : region.sourceCells,
  });
  if (sharedVertices) copy.polygon.vertices = sharedVertices;
  if (sharedCells) copy.sourceCells = sharedCells;
  return deepFreeze(copy);
}

/**
 * Turns what a change returned into a stored document equal to its JSON copy. Regions that came
 * through unchanged are the stored document's own objects again, and so is every other part whose
 * JSON text did not change.
 */
export function storeChanged(
  result: VorelithProject,
  before: VorelithProject,
  sources: ReadonlyMap<DieRegion, DieRegion>,
): VorelithProject {
  const regions = result.regions.map((region) => {
    const source = sources.get(region);
    if (source && sameRegion(region, source)) return source;
    if (Object.isFrozen(region)) return region;
    return storedRegion(region, source);
  });
  const sameRegions =
    regions.length === before.regions.length &&
    regions.every((region, index) => region === before.regions[index]);
  const stored: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(result)) {
    if (value === undefined) continue;
    if (key === 'regions') {
      stored.regions = sameRegions ? before.regions : Object.freeze(regions);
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
