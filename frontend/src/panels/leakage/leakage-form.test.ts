import { describe, expect, it } from 'vitest';
import type { AnalyticalLeakageModel, LeakagePoint, TableLeakageModel } from '../../model/project';
import {
  defaultLeakageForm,
  formToLeakageModel,
  insertTablePointBelow,
  leakageFormProblem,
  leakageModelToForm,
  nextTablePoint,
  type LeakageFormState,
} from './leakage-form';

const analytical: AnalyticalLeakageModel = {
  type: 'analytical',
  id: 'm1',
  name: 'Core',
  referenceTemperatureK: 300,
  referencePowerW: 0.5,
  exponentN: 1.5,
  gammaPerK: 0.02,
  criticalTemperatureK: 423.15,
};

const table: TableLeakageModel = {
  type: 'table',
  id: 't1',
  name: 'Cache',
  referenceTemperatureK: 298.15,
  referencePowerW: 2,
  points: [
    { temperatureK: 298.15, multiplier: 1 },
    { temperatureK: 348.15, multiplier: 2.5 },
  ],
  extrapolation: 'linear',
  criticalTemperatureK: 473.15,
};

const form = (change: Partial<LeakageFormState>): LeakageFormState => ({
  ...defaultLeakageForm(),
  ...change,
});

describe('model and form', () => {
  it('starts a new model at 20 °C, 1 W, n 1, γ 0.01 and 200 °C on the analytical tab', () => {
    expect(defaultLeakageForm()).toEqual({
      tab: 'analytical',
      name: 'New_Model',
      refTempC: '20',
      refPower: '1',
      exponentN: '1',
      gamma: '0.01',
      criticalTempC: '200',
      tablePoints: [],
    });
    expect(formToLeakageModel(defaultLeakageForm(), 'x')).toMatchObject({
      referenceTemperatureK: 293.15,
      criticalTemperatureK: 473.15,
    });
  });

  it('writes temperatures in °C as plain numbers and reads them back to the same kelvin', () => {
    const shown = leakageModelToForm(analytical);
    expect(shown).toEqual({
      tab: 'analytical',
      name: 'Core',
      refTempC: '26.850000000000023',
      refPower: '0.5',
      exponentN: '1.5',
      gamma: '0.02',
      criticalTempC: '150',
      tablePoints: [],
    });
    expect(formToLeakageModel(shown, 'm1')).toEqual(analytical);
  });

  it('shows a table model on the table tab with the default n and γ, and builds it with clamp', () => {
    const shown = leakageModelToForm(table);
    expect(shown).toMatchObject({ tab: 'table', exponentN: '1', gamma: '0.01', refTempC: '25' });
    expect(shown.tablePoints).toEqual(table.points);
    expect(shown.tablePoints).not.toBe(table.points);
    expect(formToLeakageModel(shown, 't1')).toEqual({ ...table, extrapolation: 'clamp' });
  });

  it.each([
    [
      'an empty critical temperature as 0 °C',
      { criticalTempC: '' },
      { criticalTemperatureK: 273.15 },
    ],
    ['an empty reference power as 0 W', { refPower: ' ' }, { referencePowerW: 0 }],
    ['a text that is no number as NaN', { gamma: '0.5x' }, { gammaPerK: Number.NaN }],
    ['a number too large to hold as NaN', { gamma: '1e400' }, { gammaPerK: Number.NaN }],
    ['a comma decimal as the length fields read it', { gamma: '0,5' }, { gammaPerK: 0.5 }],
  ])('reads %s', (_, change, expected) => {
    expect(formToLeakageModel(form(change), 'id')).toMatchObject(expected);
  });

  it('turns a model into the kind of the tab under the same id', () => {
    const asTable = formToLeakageModel({ ...leakageModelToForm(analytical), tab: 'table' }, 'm1');
    expect(asTable).toEqual({
      type: 'table',
      id: 'm1',
      name: 'Core',
      referenceTemperatureK: 300,
      referencePowerW: 0.5,
      points: [],
      extrapolation: 'clamp',
      criticalTemperatureK: 423.15,
    });
    const asAnalytical = formToLeakageModel(
      { ...leakageModelToForm(table), tab: 'analytical' },
      't1',
    );
    expect(asAnalytical).toMatchObject({
      type: 'analytical',
      id: 't1',
      exponentN: 1,
      gammaPerK: 0.01,
    });
  });
});

describe('the forms that cannot be saved', () => {
  const badPoints: LeakagePoint[] = [
    { temperatureK: 298.15, multiplier: 1 },
    { temperatureK: Number.NaN, multiplier: 1 },
  ];
  it.each<[string, Partial<LeakageFormState>, string | null]>([
    ['a T0 that is no number', { refTempC: '20 C' }, 'T0 (°C) must be a number'],
    [
      'a P0 beyond the range of a double',
      { refPower: '1e999' },
      'P0 (W) — optional must be a number',
    ],
    ['an n that is no number', { exponentN: 'two' }, 'n must be a number'],
    ['a γ that is no number', { gamma: '0.01.' }, 'γ (/K) must be a number'],
    [
      'a critical temperature that is no number',
      { criticalTempC: '-' },
      'T_critical (°C) must be a number',
    ],
    ['empty number texts, which read 0', { refTempC: '', refPower: '', gamma: '' }, null],
    ['a bad table point on the analytical tab', { tablePoints: badPoints }, null],
    ['a bad γ on the table tab', { tab: 'table', gamma: 'x' }, null],
    [
      'a table temperature that is no number',
      { tab: 'table', tablePoints: badPoints },
      'Temperature (°C) in table row 2 must be a number',
    ],
    [
      'a table multiplier that is not finite',
      { tab: 'table', tablePoints: [{ temperatureK: 300, multiplier: Infinity }] },
      'Multiplier in table row 1 must be a number',
    ],
  ])('%s', (_, change, problem) => {
    expect(leakageFormProblem(form(change))).toBe(problem);
  });
});

describe('table rows', () => {
  const celsius = (points: LeakagePoint[]) =>
    points.map((point) => [Number((point.temperatureK - 273.15).toFixed(9)), point.multiplier]);

  it('adds 25 °C × 1 to an empty table, then 10 K above the last row with its multiplier', () => {
    const first = [nextTablePoint([])];
    expect(first).toEqual([{ temperatureK: 298.15, multiplier: 1 }]);
    const second = [...first, nextTablePoint(first)];
    expect(celsius(second)).toEqual([
      [25, 1],
      [35, 1],
    ]);
    expect(celsius(insertTablePointBelow(second, 0))).toEqual([
      [25, 1],
      [30, 1],
      [35, 1],
    ]);
  });

  it.each<[string, LeakagePoint[], number, number[][]]>([
    [
      'between two rows takes the means',
      [
        { temperatureK: 300, multiplier: 1 },
        { temperatureK: 320, multiplier: 3 },
      ],
      0,
      [
        [300, 1],
        [310, 2],
        [320, 3],
      ],
    ],
    [
      'below the last row steps 10 K with the same multiplier',
      [
        { temperatureK: 300, multiplier: 1 },
        { temperatureK: 320, multiplier: 3 },
      ],
      1,
      [
        [300, 1],
        [320, 3],
        [330, 3],
      ],
    ],
    [
      'below a row that is gone changes nothing',
      [{ temperatureK: 300, multiplier: 1 }],
      4,
      [[300, 1]],
    ],
  ])('inserting %s', (_, points, index, expected) => {
    const result = insertTablePointBelow(points, index);
    expect(result.map((point) => [point.temperatureK, point.multiplier])).toEqual(expected);
  });
});
