import { describe, expect, it } from 'vitest';
import { writeFileBytesArgsJson } from './write-file-bytes-args';

describe('writeFileBytesArgsJson', () => {
  it.each([
    ['no bytes', '/tmp/empty.png', []],
    ['every byte value', '/tmp/all.png', Array.from({ length: 256 }, (_, value) => value)],
    ['a path to escape', 'C:\\pictures\\"die" é.png', [137, 80, 78, 71, 0, 255]],
  ])('writes %s as JSON.stringify does', (_name, path, bytes) => {
    expect(writeFileBytesArgsJson(path, new Uint8Array(bytes))).toBe(
      JSON.stringify({ path, bytes }),
    );
  });
});
