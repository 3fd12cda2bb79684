import type { ExportOptions, LineEnding, PolygonsColumnMode, TempUnit } from '../model/project';

export const exportOptionsKey = 'vorelith:export-options';

export type CsvExportOptions = Required<ExportOptions>;

export const defaultExportOptions: CsvExportOptions = {
  vertexFlag: '1',
  polygonsColumn: 'vertexCount',
  lineEnding: 'crlf',
  includeHeader: true,
  temperatureUnit: 'celsius',
  verifyRoundtrip: true,
};

const polygonsColumns: readonly PolygonsColumnMode[] = ['vertexCount', 'ringCount'];
const lineEndings: readonly LineEnding[] = ['crlf', 'lf'];
const temperatureUnits: readonly TempUnit[] = ['celsius', 'kelvin'];

function oneOf<T extends string>(allowed: readonly T[], value: unknown, fallback: T): T {
  return allowed.find((text) => text === value) ?? fallback;
}

function ofType<T>(value: unknown, type: 'string' | 'boolean', fallback: T): T {
  return typeof value === type ? (value as T) : fallback;
}

/**
 * The stored options over the defaults, key by key: a key counts only with a value of its type or one of
 * its allowed texts, so the dialog shows exactly what the export will send.
 */
export function overlayExportOptions(stored: unknown): CsvExportOptions {
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) {
    return { ...defaultExportOptions };
  }
  const record = stored as Record<string, unknown>;
  const d = defaultExportOptions;
  return {
    vertexFlag: ofType(record.vertexFlag, 'string', d.vertexFlag),
    polygonsColumn: oneOf(polygonsColumns, record.polygonsColumn, d.polygonsColumn),
    lineEnding: oneOf(lineEndings, record.lineEnding, d.lineEnding),
    includeHeader: ofType(record.includeHeader, 'boolean', d.includeHeader),
    temperatureUnit: oneOf(temperatureUnits, record.temperatureUnit, d.temperatureUnit),
    verifyRoundtrip: ofType(record.verifyRoundtrip, 'boolean', d.verifyRoundtrip),
  };
}

export function loadExportOptions(): CsvExportOptions {
  try {
    const text = localStorage.getItem(exportOptionsKey);
    return overlayExportOptions(text === null ? null : JSON.parse(text));
  } catch {
    return { ...defaultExportOptions };
  }
}

export function storeExportOptions(options: CsvExportOptions): void {
  try {
    localStorage.setItem(exportOptionsKey, JSON.stringify(options));
  } catch {
    // Storage refused: the next dialog starts from what was stored before.
  }
}

const vertexFlagForbidden = /[,"\r\n]/;
export const vertexFlagMessage = 'Vertex flag cannot contain commas, quotes or line breaks';

/** Why the back end would refuse the vertex flag, or null. */
export function vertexFlagProblem(flag: string): string | null {
  return vertexFlagForbidden.test(flag) ? vertexFlagMessage : null;
}
