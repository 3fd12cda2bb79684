import type { DieRegion, VorelithProject } from '../model/project';

// A large die's project is several megabytes of JSON, and every edit sends it to the back end more than
// once. Stored documents and their regions are frozen, so the text of each region is kept by the
// region object and a project's text is put together from them; a drag step then writes one region.

const regionTexts = new WeakMap<DieRegion, string>();
const projectTexts = new WeakMap<VorelithProject, string>();

function regionJson(region: DieRegion): string {
  if (typeof region !== 'object' || region === null || !Object.isFrozen(region)) {
    return JSON.stringify(region) ?? 'null';
  }
  let text = regionTexts.get(region);
  if (text === undefined) {
    text = JSON.stringify(region);
    regionTexts.set(region, text);
  }
  return text;
}

/** `JSON.stringify` of the project, with the texts of frozen regions and documents reused. */
export function projectJson(project: VorelithProject): string {
  const kept = projectTexts.get(project);
  if (kept !== undefined) return kept;
  const members: string[] = [];
  for (const [key, value] of Object.entries(project)) {
    if (value === undefined || typeof value === 'function') continue;
    const text =
      key === 'regions' && Array.isArray(value)
        ? `[${(value as DieRegion[]).map(regionJson).join(',')}]`
        : JSON.stringify(value);
    members.push(`${JSON.stringify(key)}:${text}`);
  }
  const text = `{${members.join(',')}}`;
  if (Object.isFrozen(project)) projectTexts.set(project, text);
  return text;
}

/** `JSON.stringify` of a command's arguments, with a `project` among them written by `projectJson`. */
export function commandArgsJson(args: object): string {
  if (!('project' in args) || typeof args.project !== 'object' || args.project === null) {
    return JSON.stringify(args);
  }
  const members: string[] = [];
  for (const [key, value] of Object.entries(args)) {
    if (value === undefined || typeof value === 'function') continue;
    const text = key === 'project' ? projectJson(value as VorelithProject) : JSON.stringify(value);
    members.push(`${JSON.stringify(key)}:${text}`);
  }
  return `{${members.join(',')}}`;
}
