import { beforeEach, describe, expect, it } from 'vitest';
import {
  addRecentFile,
  getRecentFiles,
  maxRecentFiles,
  recentFilesKey,
  removeRecentFile,
} from './recent-files';

const stored = () => localStorage.getItem(recentFilesKey);

beforeEach(() => localStorage.clear());

describe('the recent list', () => {
  it('keeps the newest first, moves a repeat to the top and drops the oldest past ten', () => {
    for (let k = 1; k <= maxRecentFiles; k += 1) addRecentFile(`/p/${k}.vorelith.json`);
    addRecentFile('/p/3.vorelith.json');
    expect(getRecentFiles()).toHaveLength(10);
    expect(getRecentFiles().slice(0, 3)).toEqual([
      '/p/3.vorelith.json',
      '/p/10.vorelith.json',
      '/p/9.vorelith.json',
    ]);
    addRecentFile('/p/11.vorelith.json');
    expect(getRecentFiles()).toHaveLength(10);
    expect(getRecentFiles()).not.toContain('/p/1.vorelith.json');
    expect(getRecentFiles()[0]).toBe('/p/11.vorelith.json');
  });

  it('removes every entry equal to the path, compared as exact text', () => {
    localStorage.setItem(recentFilesKey, JSON.stringify(['/a', '/b', '/a', '/A']));
    removeRecentFile('/a');
    expect(getRecentFiles()).toEqual(['/b', '/A']);
  });

  it.each([
    ['not JSON', '{oops'],
    ['a JSON object', '{"0":"/a"}'],
    ['a JSON text', '"/a"'],
    ['null', 'null'],
  ])('reads %s as an empty list, which the next addition overwrites', (_, text) => {
    localStorage.setItem(recentFilesKey, text);
    expect(getRecentFiles()).toEqual([]);
    addRecentFile('/p/a.vorelith.json');
    expect(JSON.parse(stored() ?? '')).toEqual(['/p/a.vorelith.json']);
  });

  it('keeps only the text entries of a stored array', () => {
    localStorage.setItem(recentFilesKey, JSON.stringify(['/a', 3, null, ['/b'], '/c']));
    expect(getRecentFiles()).toEqual(['/a', '/c']);
  });
});
