import { formatPlainNumber } from '../../lib/number-format';
import { parseTypedNumber } from '../../lib/number-input';
import { celsiusToKelvin, kelvinToCelsius } from '../../lib/units';
import type { LeakageModel, LeakagePoint } from '../../model/project';

export type LeakageFormTab = 'analytical' | 'table';

/** The model form's state; every number is held as the text being typed. */
export interface LeakageFormState {
  tab: LeakageFormTab;
  name: string;
  refTempC: string;
  refPower: string;
  exponentN: string;
  gamma: string;
  criticalTempC: string;
  tablePoints: LeakagePoint[];
}

export const fieldLabels = {
  name: 'Name',
  refTempC: 'T0 (°C)',
  refPower: 'P0 (W) — optional',
  exponentN: 'n',
  gamma: 'γ (/K)',
  criticalTempC: 'T_critical (°C)',
} as const;

export type LeakageNumberField = Exclude<keyof typeof fieldLabels, 'name'>;

const tabNumberFields: Record<LeakageFormTab, readonly LeakageNumberField[]> = {
  analytical: ['refTempC', 'refPower', 'exponentN', 'gamma', 'criticalTempC'],
  table: ['refTempC', 'refPower', 'criticalTempC'],
};

/** A new table row lies this far above the row before it. */
const rowStepK = 10;

export function defaultLeakageForm(): LeakageFormState {
  return {
    tab: 'analytical',
    name: 'New_Model',
    refTempC: '20',
    refPower: '1',
    exponentN: '1',
    gamma: '0.01',
    criticalTempC: '200',
    tablePoints: [],
  };
}

export function leakageModelToForm(model: LeakageModel): LeakageFormState {
  const shared = {
    name: model.name,
    refTempC: formatPlainNumber(kelvinToCelsius(model.referenceTemperatureK)),
    refPower: formatPlainNumber(model.referencePowerW),
    criticalTempC: formatPlainNumber(kelvinToCelsius(model.criticalTemperatureK)),
  };
  if (model.type === 'analytical') {
    return {
      ...shared,
      tab: 'analytical',
      exponentN: formatPlainNumber(model.exponentN),
      gamma: formatPlainNumber(model.gammaPerK),
      tablePoints: [],
    };
  }
  const defaults = defaultLeakageForm();
  return {
    ...shared,
    tab: 'table',
    exponentN: defaults.exponentN,
    gamma: defaults.gamma,
    tablePoints: model.points.map((point) => ({ ...point })),
  };
}

/** A typed number ("1.5" or "1,5"): an empty text reads 0; a text that is not a finite number reads NaN. */
export function readFormNumber(text: string): number {
  return parseTypedNumber(text) ?? Number.NaN;
}

/** The model the form builds, of the kind of its tab. */
export function formToLeakageModel(form: LeakageFormState, id: string): LeakageModel {
  const shared = {
    id,
    name: form.name,
    referenceTemperatureK: celsiusToKelvin(readFormNumber(form.refTempC)),
    referencePowerW: readFormNumber(form.refPower),
  };
  const criticalTemperatureK = celsiusToKelvin(readFormNumber(form.criticalTempC));
  if (form.tab === 'table') {
    return {
      type: 'table',
      ...shared,
      points: form.tablePoints.map((point) => ({ ...point })),
      extrapolation: 'clamp',
      criticalTemperatureK,
    };
  }
  return {
    type: 'analytical',
    ...shared,
    exponentN: readFormNumber(form.exponentN),
    gammaPerK: readFormNumber(form.gamma),
    criticalTemperatureK,
  };
}

/**
 * Why the form cannot become a model, or null when it can: a number of the active tab or a table value
 * that is not finite would travel as null and make every later command on the project fail.
 */
export function leakageFormProblem(form: LeakageFormState): string | null {
  for (const field of tabNumberFields[form.tab]) {
    if (!Number.isFinite(readFormNumber(form[field])))
      return `${fieldLabels[field]} must be a number`;
  }
  if (form.tab !== 'table') return null;
  const row = form.tablePoints.findIndex(
    (point) => !Number.isFinite(point.temperatureK) || !Number.isFinite(point.multiplier),
  );
  if (row < 0) return null;
  const point = form.tablePoints[row] as LeakagePoint;
  const column = Number.isFinite(point.temperatureK) ? 'Multiplier' : 'Temperature (°C)';
  return `${column} in table row ${row + 1} must be a number`;
}

/** The point a new last row receives. */
export function nextTablePoint(points: readonly LeakagePoint[]): LeakagePoint {
  const last = points.at(-1);
  if (!last) return { temperatureK: celsiusToKelvin(25), multiplier: 1 };
  return { temperatureK: last.temperatureK + rowStepK, multiplier: last.multiplier };
}

/** The points with a new one right after point `index`: midway to the next one, or past the last. */
export function insertTablePointBelow(
  points: readonly LeakagePoint[],
  index: number,
): LeakagePoint[] {
  const current = points[index];
  if (!current) return [...points];
  const following = points[index + 1];
  const inserted = following
    ? {
        temperatureK: (current.temperatureK + following.temperatureK) / 2,
        multiplier: (current.multiplier + following.multiplier) / 2,
      }
    : nextTablePoint(points.slice(0, index + 1));
  return [...points.slice(0, index + 1), inserted, ...points.slice(index + 1)];
}
