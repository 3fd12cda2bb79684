import { beforeEach, describe, expect, it } from 'vitest';
import {
  defaultExportOptions,
  exportOptionsKey,
  loadExportOptions,
  overlayExportOptions,
  storeExportOptions,
  vertexFlagProblem,
} from './export-options';

beforeEach(() => localStorage.clear());

describe('the stored export options', () => {
  it.each([
    ['nothing stored', null, {}],
    ['an array', [1, 2], {}],
    ['a number', 7, {}],
    ['an empty record', {}, {}],
    [
      'every key valid',
      {
        vertexFlag: 'x',
        polygonsColumn: 'ringCount',
        lineEnding: 'lf',
        includeHeader: false,
        temperatureUnit: 'kelvin',
        verifyRoundtrip: false,
      },
      {
        vertexFlag: 'x',
        polygonsColumn: 'ringCount',
        lineEnding: 'lf',
        includeHeader: false,
        temperatureUnit: 'kelvin',
        verifyRoundtrip: false,
      },
    ],
    [
      'wrong types and texts fall back key by key',
      {
        vertexFlag: 5,
        polygonsColumn: 'rings',
        lineEnding: null,
        includeHeader: 'no',
        temperatureUnit: 'kelvin',
        verifyRoundtrip: [],
      },
      { temperatureUnit: 'kelvin' },
    ],
  ])('%s', (_, stored, expected) => {
    expect(overlayExportOptions(stored)).toEqual({ ...defaultExportOptions, ...expected });
  });

  it('reads back what an export stored, and the defaults for text that is not JSON', () => {
    storeExportOptions({ ...defaultExportOptions, lineEnding: 'lf' });
    expect(loadExportOptions().lineEnding).toBe('lf');
    localStorage.setItem(exportOptionsKey, '{lineEnding: lf');
    expect(loadExportOptions()).toEqual(defaultExportOptions);
  });
});

describe('the vertex flag', () => {
  it.each([
    ['1', false],
    ['', false],
    ['a b', false],
    ['1,2', true],
    ['"', true],
    ['x\r', true],
    ['\n', true],
  ])('%j is refused: %s', (flag, refused) => {
    expect(vertexFlagProblem(flag) !== null).toBe(refused);
  });
});
