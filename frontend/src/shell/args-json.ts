import { derived } from '../lib/derived-cache';
import type { DieRegion, VorelithProject } from '../model/project';
import type { ArgsJson } from './bridge';

// A large die's project is several megabytes of JSON, and every edit sends it to the back end more than
// once. Stored documents and their regions are frozen, so the text of each region is kept by the
// region object, and a project's text is handed over as the texts it is made of: the region texts
// stand alone, so that the shell, which keeps them, gets only the changed ones again.

const isFrozenRecord = (region: DieRegion) =>
  typeof region === 'object' && region !== null && Object.isFrozen(region);

const writeRegion = (region: DieRegion) => JSON.stringify(region) ?? 'null';
const storedRegionText = derived(writeRegion);
// A region's text after the comma that separates it from the one before: a part of its own too.
const storedFollowingRegionText = derived((region: DieRegion) => ',' + storedRegionText(region));

function regionJson(region: DieRegion): string {
  return isFrozenRecord(region) ? storedRegionText(region) : writeRegion(region);
}

function followingRegionJson(region: DieRegion): string {
  return isFrozenRecord(region) ? storedFollowingRegionText(region) : ',' + writeRegion(region);
}

/** Texts in order: runs of short ones joined, each region text on its own. */
class TextParts {
  readonly texts: string[] = [];
  private run = '';

  add(text: string) {
    this.run += text;
  }

  addAlone(text: string) {
    if (this.run) this.texts.push(this.run);
    this.run = '';
    this.texts.push(text);
  }

  /** Texts made up the same way: the first joins the run before, the last the one after. */
  addParts(texts: readonly string[]) {
    const last = texts.length - 1;
    for (let index = 0; index <= last; index++) {
      this.run += texts[index];
      if (index < last) {
        this.texts.push(this.run);
        this.run = '';
      }
    }
  }

  end(): string[] {
    if (this.run) this.texts.push(this.run);
    this.run = '';
    return this.texts;
  }
}

/** The members of an object as `JSON.stringify` writes them, each value written by `writeValue`. */
function writeObject(
  out: TextParts,
  value: object,
  writeValue: (key: string, member: unknown) => void,
) {
  out.add('{');
  let first = true;
  for (const [key, member] of Object.entries(value)) {
    if (member === undefined || typeof member === 'function' || typeof member === 'symbol') {
      continue;
    }
    out.add((first ? '' : ',') + JSON.stringify(key) + ':');
    first = false;
    writeValue(key, member);
  }
  out.add('}');
}

function writeProject(project: VorelithProject): readonly string[] {
  const out = new TextParts();
  writeObject(out, project, (key, value) => {
    if (key !== 'regions' || !Array.isArray(value)) {
      out.add(JSON.stringify(value));
      return;
    }
    out.add('[');
    for (const [index, region] of (value as DieRegion[]).entries()) {
      out.addAlone(index === 0 ? regionJson(region) : followingRegionJson(region));
    }
    out.add(']');
  });
  return out.end();
}

const storedProjectTexts = derived(writeProject);

/** The texts whose concatenation is `JSON.stringify(project)`, each region's text on its own. */
export function projectJson(project: VorelithProject): readonly string[] {
  return Object.isFrozen(project) ? storedProjectTexts(project) : writeProject(project);
}

/**
 * A command's arguments already written as JSON text of megabytes (a picture's bytes, written out in a
 * worker), sent as they stand, in parts.
 */
export class WrittenArgs {
  constructor(readonly json: string) {}
}

/**
 * A command's arguments as `JSON.stringify` writes them: one text, or with a `project` among them the
 * texts that make it up, the project's written by `projectJson`.
 */
export function commandArgsJson(args: object): ArgsJson {
  if (!('project' in args) || typeof args.project !== 'object' || args.project === null) {
    return JSON.stringify(args);
  }
  const out = new TextParts();
  writeObject(out, args, (key, value) => {
    if (key === 'project') out.addParts(projectJson(value as VorelithProject));
    else out.add(JSON.stringify(value));
  });
  return out.end();
}
