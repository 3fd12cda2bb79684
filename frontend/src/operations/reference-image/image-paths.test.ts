import { afterEach, describe, expect, it } from 'vitest';
import type { ReferenceImage } from '../../model/project';
import { mimeTypeForImagePath, referenceImageDisplayName, resolveImageUrl } from './image-paths';

const image = (sourcePath: string | undefined, fileName: string | null): ReferenceImage => ({
  ...(sourcePath === undefined ? {} : { sourcePath }),
  fileName,
  originXM: 0,
  originYM: 0,
  widthM: 1,
  heightM: 1,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
});

afterEach(() => {
  delete window.__VORELITH_SHELL__;
  delete window.__vorelith;
});

function inShell() {
  Object.defineProperty(window, '__VORELITH_SHELL__', { value: true, configurable: true });
  Object.defineProperty(window, '__vorelith', {
    value: { assetUrl: (path: string) => `vorelith-asset://localhost/${encodeURIComponent(path)}` },
    configurable: true,
  });
}

describe('image paths', () => {
  it.each([
    ['/a/die.PNG', 'image/png'],
    ['C:\\photos\\die.Jpg', 'image/jpeg'],
    ['die.jpeg', 'image/jpeg'],
    ['die.webp', 'image/webp'],
    ['die.bmp', 'image/bmp'],
    ['die.gif', 'image/gif'],
    ['die.tiff', 'application/octet-stream'],
    ['C:\\a.b\\die', 'application/octet-stream'],
    ['noextension', 'application/octet-stream'],
  ])('%s has the type %s', (path, type) => {
    expect(mimeTypeForImagePath(path)).toBe(type);
  });

  it.each<[string, string | undefined, string | null, string]>([
    ['its file name', '/a/b.png', 'floor.png', 'floor.png'],
    ['the last segment of a slash path', '/a/b/die.png', null, 'die.png'],
    ['the last segment of a backslash path', 'C:\\x\\die.jpg', '', 'die.jpg'],
    ['the fallback for a path ending in a separator', '/a/b/', null, 'Reference Image'],
    ['the fallback without a path', undefined, null, 'Reference Image'],
  ])('names an image by %s', (_, path, fileName, name) => {
    expect(referenceImageDisplayName(image(path, fileName))).toBe(name);
  });

  it.each([
    ['blob:vorelith://app/1', 'blob:vorelith://app/1'],
    ['data:image/png;base64,AA', 'data:image/png;base64,AA'],
    ['https://example.org/a.png', 'https://example.org/a.png'],
    ['/home/u/die photo.png', 'vorelith-asset://localhost/%2Fhome%2Fu%2Fdie%20photo.png'],
  ])('resolves %s inside the shell to %s', (path, url) => {
    inShell();
    expect(resolveImageUrl(path)).toBe(url);
  });

  it('keeps a local path unchanged outside the shell', () => {
    expect(resolveImageUrl('/home/u/die.png')).toBe('/home/u/die.png');
  });
});
