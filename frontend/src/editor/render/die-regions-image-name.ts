import type { VorelithProject } from '../../model/project';

/** The picture's file name from the project name, else the die name, made safe for any file system. */
export function dieRegionsImageFileName(
  project: Pick<VorelithProject, 'projectName' | 'die'>,
): string {
  const base = project.projectName.trim() || project.die.name.trim() || 'die';
  const safe = base.replace(/[^A-Za-z0-9_.-]+/g, '_').replace(/_+/g, '_');
  return `${safe || 'die'}_regions.png`;
}
