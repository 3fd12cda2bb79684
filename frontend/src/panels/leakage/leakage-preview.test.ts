import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LeakageEvalPoint } from '../../model/project';
import { defaultLeakageForm, type LeakageFormState } from './leakage-form';
import { createLeakagePreview, previewDelayMs, previewTemperaturesC } from './leakage-preview';

const sample = (pW: number): LeakageEvalPoint[] => [{ tC: 25, pW, extrapolated: false }];
const named = (name: string): LeakageFormState => ({ ...defaultLeakageForm(), name });

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the curve preview', () => {
  it('asks for the 39 whole temperatures from −40 to 150 °C', () => {
    expect(previewTemperaturesC).toHaveLength(39);
    expect(previewTemperaturesC[0]).toBe(-40);
    expect(previewTemperaturesC.at(-1)).toBe(150);
    for (const [k, celsius] of previewTemperaturesC.entries()) {
      expect(Number.isInteger(celsius)).toBe(true);
      expect(celsius).toBe(-40 + 5 * k);
    }
  });

  it('evaluates once, 200 ms after the last of quick edits, the latest form', async () => {
    const evaluate = vi.fn().mockResolvedValue(sample(1));
    const onSamples = vi.fn();
    const preview = createLeakagePreview(evaluate, onSamples);
    for (const name of ['a', 'ab', 'abc']) {
      preview.schedule(named(name));
      await vi.advanceTimersByTimeAsync(previewDelayMs - 1);
    }
    expect(evaluate).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(evaluate).toHaveBeenCalledTimes(1);
    expect(evaluate.mock.calls[0]?.[0]).toMatchObject({ id: 'preview', name: 'abc' });
    expect(evaluate.mock.calls[0]?.[1]).toEqual(previewTemperaturesC);
    expect(onSamples).toHaveBeenLastCalledWith(sample(1));
  });

  it('ignores an answer that arrives after a newer edit', async () => {
    const slow = deferred<LeakageEvalPoint[]>();
    const evaluate = vi.fn().mockReturnValueOnce(slow.promise).mockResolvedValueOnce(sample(2));
    const onSamples = vi.fn();
    const preview = createLeakagePreview(evaluate, onSamples);
    preview.schedule(named('old'));
    await vi.advanceTimersByTimeAsync(previewDelayMs);
    preview.schedule(named('new'));
    await vi.advanceTimersByTimeAsync(previewDelayMs);
    slow.resolve(sample(1));
    await vi.runAllTimersAsync();
    expect(onSamples.mock.calls).toEqual([[sample(2)]]);
  });

  it('drops the answer of a preview disposed of while it was on its way', async () => {
    const slow = deferred<LeakageEvalPoint[]>();
    const onSamples = vi.fn();
    const preview = createLeakagePreview(() => slow.promise, onSamples);
    preview.schedule(named('a'));
    await vi.advanceTimersByTimeAsync(previewDelayMs);
    preview.dispose();
    slow.resolve(sample(1));
    await vi.runAllTimersAsync();
    expect(onSamples).not.toHaveBeenCalled();
  });

  it.each<[string, Partial<LeakageFormState>, boolean]>([
    [
      'a table of one point',
      { tab: 'table', tablePoints: [{ temperatureK: 300, multiplier: 1 }] },
      false,
    ],
    [
      'a table of two points',
      {
        tab: 'table',
        tablePoints: [
          { temperatureK: 300, multiplier: 1 },
          { temperatureK: 310, multiplier: 2 },
        ],
      },
      true,
    ],
    ['a form with a number field that is no number', { gamma: 'x' }, false],
  ])('%s (asks the back end: %s)', async (_, change, asks) => {
    const evaluate = vi.fn().mockResolvedValue(sample(3));
    const onSamples = vi.fn();
    createLeakagePreview(evaluate, onSamples).schedule({ ...defaultLeakageForm(), ...change });
    await vi.advanceTimersByTimeAsync(previewDelayMs);
    expect(evaluate).toHaveBeenCalledTimes(asks ? 1 : 0);
    expect(onSamples).toHaveBeenLastCalledWith(asks ? sample(3) : []);
  });

  it('empties the curve when the evaluation fails', async () => {
    const onSamples = vi.fn();
    const preview = createLeakagePreview(
      () => Promise.reject(new Error('Calculation overflow')),
      onSamples,
    );
    preview.schedule(defaultLeakageForm());
    await vi.advanceTimersByTimeAsync(previewDelayMs);
    expect(onSamples).toHaveBeenLastCalledWith([]);
  });
});
