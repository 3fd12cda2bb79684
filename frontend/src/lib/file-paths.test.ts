import { describe, expect, it } from 'vitest';
import { fileNameOfPath, referenceImageCopyName, siblingPath } from './file-paths';

describe('fileNameOfPath', () => {
  it.each([
    ['/home/u/chip.vorelith.json', 'chip.vorelith.json'],
    ['D:\\p\\chip.vorelith.json', 'chip.vorelith.json'],
    ['D:\\p/mixed\\chip.json', 'chip.json'],
    ['chip.json', 'chip.json'],
    ['/home/u/', '/home/u/'],
    ['', ''],
  ])('%s gives %s', (path, name) => expect(fileNameOfPath(path)).toBe(name));
});

describe('the copy-name rule of the page', () => {
  it.each([
    ['D:\\p\\chip.vorelith.json', 'E:\\img\\Die Photo.JPG', 'chip.vorelith_reference.JPG'],
    ['D:\\p\\chip.vorelith.json', 'E:\\img\\scan', 'chip.vorelith_reference.png'],
    ['D:\\p\\chip.vorelith.json', 'E:\\a.b\\scan', 'chip.vorelith_reference.png'],
    ['/p/chip.vorelith.json.autosave', '/i/a.webp', 'chip.vorelith.json_reference.webp'],
    ['/p/.hidden', '/i/.png', '.hidden_reference.png'],
  ])('%s with the picture %s copies to %s', (project, source, name) =>
    expect(referenceImageCopyName(project, source)).toBe(name),
  );

  it.each([
    ['D:\\p\\chip.vorelith.json', 'D:\\p\\floor.png'],
    ['/home/u/chip.vorelith.json', '/home/u/floor.png'],
    ['chip.vorelith.json', 'floor.png'],
    ['D:\\p/chip.json', 'D:\\p\\floor.png'],
  ])('the sibling of %s is %s', (project, sibling) =>
    expect(siblingPath(project, 'floor.png')).toBe(sibling),
  );
});
