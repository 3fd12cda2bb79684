import type { DieRegion, VorelithProject } from '../model/project';

// A large die's project is several megabytes of JSON, and every edit sends it to the back end more than
// once. Stored documents and their regions are frozen, so the text of each region is kept by the
// region object and a project's text is put together from them; a drag step then writes one region.
// The texts are joined by concatenation: in this web view `Array.prototype.join` copies a text of
// megabytes far more slowly than concatenated texts are flattened.

const regionTexts = new WeakMap<DieRegion, string>();
const projectTexts = new WeakMap<VorelithProject, string>();

function regionJson(region: DieRegion): string {
  const kept = regionTexts.get(region);
  if (kept !== undefined) return kept;
  const text = JSON.stringify(region) ?? 'null';
  if (typeof region === 'object' && region !== null && Object.isFrozen(region)) {
    regionTexts.set(region, text);
  }
  return text;
}

function regionsJson(regions: readonly DieRegion[]): string {
  let text = '[';
  for (let index = 0; index < regions.length; index++) {
    if (index > 0) text += ',';
    text += regionJson(regions[index] as DieRegion);
  }
  return text + ']';
}

/** The members of an object as `JSON.stringify` writes them, each value written by `valueJson`. */
function objectJson(value: object, valueJson: (key: string, member: unknown) => string): string {
  let text = '{';
  for (const [key, member] of Object.entries(value)) {
    if (member === undefined || typeof member === 'function' || typeof member === 'symbol') {
      continue;
    }
    if (text.length > 1) text += ',';
    text += JSON.stringify(key) + ':' + valueJson(key, member);
  }
  return text + '}';
}

/** `JSON.stringify` of the project, with the texts of frozen regions and documents reused. */
export function projectJson(project: VorelithProject): string {
  const kept = projectTexts.get(project);
  if (kept !== undefined) return kept;
  const text = objectJson(project, (key, value) =>
    key === 'regions' && Array.isArray(value)
      ? regionsJson(value as DieRegion[])
      : JSON.stringify(value),
  );
  if (Object.isFrozen(project)) projectTexts.set(project, text);
  return text;
}

/** `JSON.stringify` of a command's arguments, with a `project` among them written by `projectJson`. */
export function commandArgsJson(args: object): string {
  if (!('project' in args) || typeof args.project !== 'object' || args.project === null) {
    return JSON.stringify(args);
  }
  return objectJson(args, (key, value) =>
    key === 'project' ? projectJson(value as VorelithProject) : JSON.stringify(value),
  );
}
