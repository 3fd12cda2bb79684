import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../backend/invoke-command';
import { runCommand } from '../runner/run-command';
import { fallbackDefaultProject } from '../model/default-project';
import type { ValidationReport } from '../model/project';
import { useProjectStore } from './project-store';
import { subscribeValidateOnChange, useValidationStore } from './validation-store';
// Registers the entries that the runner runs by id.
import '../commands/registry';

vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);

function report(errorCount: number): ValidationReport {
  return { issues: [], errorCount, warningCount: 0, infoCount: 0 };
}

function validateCalls() {
  return invoke.mock.calls.filter(([command]) => command === 'vorelith_validate');
}

function rename(name: string) {
  useProjectStore.getState().commit('die-name', (draft) => ({ ...draft, projectName: name }));
}

let unsubscribe: () => void = () => undefined;

beforeEach(() => {
  vi.useFakeTimers();
  invoke.mockReset();
  invoke.mockResolvedValue(report(0));
  useProjectStore.setState({ project: null, past: [], future: [], lastCommitLabel: null });
  useValidationStore.setState({ report: null, isValidating: false, debounceTimer: null });
});

afterEach(() => {
  unsubscribe();
  vi.clearAllTimers();
  vi.useRealTimers();
});

describe('validation on project changes', () => {
  it('validates once, 300 ms after the last of a burst of commits', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    unsubscribe = subscribeValidateOnChange();
    rename('a');
    vi.advanceTimersByTime(100);
    rename('b');
    vi.advanceTimersByTime(100);
    rename('c');
    await vi.advanceTimersByTimeAsync(299);
    expect(validateCalls()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(validateCalls()).toHaveLength(1);
    expect(validateCalls()[0]?.[1]).toEqual({ project: useProjectStore.getState().project });
    expect(useValidationStore.getState().debounceTimer).toBeNull();
  });

  it('schedules on setProject, undo and redo, but not on changes of the dirty flag or path', async () => {
    unsubscribe = subscribeValidateOnChange();
    useProjectStore.getState().setProject(fallbackDefaultProject());
    await vi.advanceTimersByTimeAsync(300);
    expect(validateCalls()).toHaveLength(1);

    useProjectStore.getState().markClean();
    useProjectStore.getState().setFilePath('/tmp/a.vorelith.json');
    await vi.advanceTimersByTimeAsync(300);
    expect(validateCalls()).toHaveLength(1);

    rename('x');
    await vi.advanceTimersByTimeAsync(300);
    useProjectStore.getState().undo();
    await vi.advanceTimersByTimeAsync(300);
    useProjectStore.getState().redo();
    await vi.advanceTimersByTimeAsync(300);
    expect(validateCalls()).toHaveLength(4);
  });

  it('stops scheduling when the subscription ends, but a started timer still fires', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    unsubscribe = subscribeValidateOnChange();
    rename('a');
    unsubscribe();
    rename('b');
    await vi.advanceTimersByTimeAsync(300);
    expect(validateCalls()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(validateCalls()).toHaveLength(1);
  });
});

describe('flush', () => {
  it('gives null without a project, sends nothing and stays idle', async () => {
    await expect(useValidationStore.getState().flush()).resolves.toBeNull();
    expect(invoke).not.toHaveBeenCalled();
    expect(useValidationStore.getState().isValidating).toBe(false);
  });

  it('keeps the answer as the report and gives it', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    invoke.mockResolvedValueOnce(report(2));
    const pending = useValidationStore.getState().flush();
    expect(useValidationStore.getState().isValidating).toBe(true);
    await expect(pending).resolves.toEqual(report(2));
    expect(useValidationStore.getState()).toMatchObject({ report: report(2), isValidating: false });
  });

  it('keeps the previous report when the request fails and gives null', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    useValidationStore.getState().setReport(report(1));
    invoke.mockRejectedValueOnce({ kind: 'format', message: 'bad project' });
    await expect(useValidationStore.getState().flush()).resolves.toBeNull();
    expect(useValidationStore.getState()).toMatchObject({ report: report(1), isValidating: false });
  });

  it('forgets the timer on an answer, yet the pending timer fires once more', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    const store = useValidationStore.getState();
    store.scheduleValidate();
    await store.flush();
    expect(validateCalls()).toHaveLength(1);
    expect(useValidationStore.getState().debounceTimer).toBeNull();
    vi.advanceTimersByTime(200);
    // The next schedule no longer knows the first timer, so both fire.
    store.scheduleValidate();
    await vi.advanceTimersByTimeAsync(100);
    expect(validateCalls()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(200);
    expect(validateCalls()).toHaveLength(3);
  });

  it('forgets the timer on a failure as well', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    const store = useValidationStore.getState();
    store.scheduleValidate();
    invoke.mockRejectedValueOnce({ kind: 'format', message: 'bad project' });
    await store.flush();
    expect(useValidationStore.getState().debounceTimer).toBeNull();
    await vi.advanceTimersByTimeAsync(300);
    expect(validateCalls()).toHaveLength(2);
  });

  it('takes whichever answer arrives last as the report', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    let answerFirst: (value: ValidationReport) => void = () => undefined;
    invoke.mockReturnValueOnce(new Promise((resolve) => (answerFirst = resolve)));
    invoke.mockResolvedValueOnce(report(3));
    const first = useValidationStore.getState().flush();
    await useValidationStore.getState().flush();
    answerFirst(report(5));
    await first;
    expect(useValidationStore.getState().report).toEqual(report(5));
  });
});

describe('Run Validation', () => {
  it('validates the current project at once, without waiting for a timer', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    invoke.mockResolvedValueOnce(report(4));
    await runCommand('export.validate');
    expect(validateCalls()).toHaveLength(1);
    expect(useValidationStore.getState().report).toEqual(report(4));
  });
});
