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

type PolygonKey = keyof DieRegion['polygon'];

function sameRegion(region: DieRegion, source: DieRegion): boolean {
  const keys = Object.keys(region) as (keyof DieRegion)[];
  if (keys.length !== Object.keys(source).length) return false;
  return keys.every((key) => {
    if (key !== 'polygon' || !region.polygon || !source.polygon) return region[key] === source[key];
    const polygonKeys = Object.keys(region.polygon) as PolygonKey[];
    return (
      polygonKeys.length === Object.keys(source.polygon).length &&
      polygonKeys.every((k) => region.polygon[k] === source.polygon[k])
    );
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
