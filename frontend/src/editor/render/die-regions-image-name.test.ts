import { describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import { dieRegionsImageFileName } from './die-regions-image-name';

function named(projectName: string, dieName: string) {
  const project = fallbackDefaultProject();
  return { projectName, die: { ...project.die, name: dieName } };
}

describe('dieRegionsImageFileName', () => {
  it.each([
    [
      'the project name with its unsafe characters replaced',
      named('My die/2', 'Die'),
      'My_die_2_regions.png',
    ],
    ['the die name when the project name is blank', named('   ', ' Core X '), 'Core_X_regions.png'],
    ['"die" when both names are blank', named(' ', ''), 'die_regions.png'],
    ['runs of underscores collapse', named('a__ /b', 'Die'), 'a_b_regions.png'],
    ['dots and dashes stay', named('v1.2-final', 'Die'), 'v1.2-final_regions.png'],
    ['non-ASCII letters become underscores', named('Würfel', 'Die'), 'W_rfel_regions.png'],
  ])('%s', (_name, project, expected) => {
    expect(dieRegionsImageFileName(project)).toBe(expected);
  });
});
