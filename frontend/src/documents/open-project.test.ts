import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { AutosaveStatus, ValidationIssue, VorelithProject } from '../model/project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import { openProject } from './open-project';
import { addRecentFile, getRecentFiles } from './recent-files';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn(), warning: vi.fn() } }));

const main = '/p/chip.vorelith.json';
const copy = `${main}.autosave`;
const store = () => useProjectStore.getState();

function fileProject(name: string): VorelithProject {
  return { ...fallbackDefaultProject(), projectName: name };
}

let shell: FakeShell;
let autosave: AutosaveStatus | null;
let loadFails: boolean;
let issues: ValidationIssue[];

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  autosave = null;
  loadFails = false;
  issues = [];
  store().setProject(fileProject('Current'));
  useValidationStore.setState({ report: null });
  shell = installFakeShell((cmd, args) => {
    if (cmd === 'vorelith_check_autosave') return autosave;
    if (cmd === 'vorelith_load_project') {
      if (loadFails) throw { kind: 'format', message: 'Unsupported schema version: 9.9' };
      return { project: fileProject(String(args.path)), issues };
    }
    if (cmd === 'vorelith_validate')
      return { issues: [], errorCount: 0, warningCount: 0, infoCount: 0 };
    throw new Error(`unexpected command ${cmd}`);
  });
});
afterEach(removeFakeShell);

describe('openProject', () => {
  it.each([
    {
      name: 'no autosave copy: the main file, clean, without a question',
      status: null,
      answer: false,
      loaded: main,
      dirty: false,
      toastText: 'Project opened',
      asked: false,
    },
    {
      name: 'an older copy: the main file without a question',
      status: { autosavePath: copy, shouldRecover: false },
      answer: false,
      loaded: main,
      dirty: false,
      toastText: 'Project opened',
      asked: false,
    },
    {
      name: 'a newer copy restored: the copy, dirty, under the main path',
      status: { autosavePath: copy, shouldRecover: true },
      answer: true,
      loaded: copy,
      dirty: true,
      toastText: 'Autosave restored',
      asked: true,
    },
    {
      name: 'a newer copy declined: the main file, clean',
      status: { autosavePath: copy, shouldRecover: true },
      answer: false,
      loaded: main,
      dirty: false,
      toastText: 'Project opened',
      asked: true,
    },
  ])('$name', async ({ status, answer, loaded, dirty, toastText, asked }) => {
    autosave = status;
    shell.ask.mockResolvedValue(answer);
    await openProject(main);
    expect(shell.calls('vorelith_load_project')).toEqual([{ path: loaded }]);
    expect(store().project?.projectName).toBe(loaded);
    expect(store().filePath).toBe(main);
    expect(store().isDirty).toBe(dirty);
    expect(getRecentFiles()).toEqual([main]);
    expect(toast.success).toHaveBeenCalledWith(toastText);
    if (asked) {
      expect(shell.ask).toHaveBeenCalledWith(
        'A newer autosave copy was found. Restore autosaved content?',
        {
          title: 'Recover Autosave',
          kind: 'warning',
          okLabel: 'Restore',
          cancelLabel: 'Open Main File',
        },
      );
    } else {
      expect(shell.ask).not.toHaveBeenCalled();
    }
  });

  it('treats a path that itself ends in ".autosave" as a restored copy', async () => {
    await openProject(copy, { checkAutosave: false });
    expect(shell.calls('vorelith_check_autosave')).toEqual([]);
    expect(store().filePath).toBe(main);
    expect(store().isDirty).toBe(true);
    expect(getRecentFiles()).toEqual([main]);
  });

  it('drops the path from the recent list when the load fails and keeps the open document', async () => {
    addRecentFile('/p/other.vorelith.json');
    addRecentFile(main);
    loadFails = true;
    await openProject(main);
    expect(getRecentFiles()).toEqual(['/p/other.vorelith.json']);
    expect(store().project?.projectName).toBe('Current');
    expect(toast.error).toHaveBeenCalledWith('Unsupported schema version: 9.9');
    expect(toast.success).not.toHaveBeenCalled();
  });

  it('shows the load findings as the validation report, counted by severity', async () => {
    const finding = (severity: ValidationIssue['severity']): ValidationIssue => ({
      code: 'LOAD_TEST',
      severity,
      message: 'repaired',
      regionId: null,
      modelId: null,
      location: null,
      quickFix: null,
    });
    issues = [finding('warning'), finding('info'), finding('warning')];
    await openProject(main);
    expect(useValidationStore.getState().report).toEqual({
      issues,
      errorCount: 0,
      warningCount: 2,
      infoCount: 1,
    });
  });

  it.each([
    [true, 'Current+edit', 0],
    [false, main, 1],
  ])(
    'over unsaved changes asks first and keeps them when declined (declined: %s)',
    async (decline, name, loads) => {
      store().commit('die-name', (project) => ({ ...project, projectName: 'Current+edit' }));
      shell.ask.mockResolvedValueOnce(decline ? false : 'other');
      await openProject(main);
      expect(shell.ask.mock.calls[0]).toEqual([
        'The current project has unsaved changes. Save them before opening another project?',
        {
          title: 'Open Project',
          kind: 'warning',
          okLabel: 'Save',
          otherLabel: "Don't Save",
          cancelLabel: 'Cancel',
        },
      ]);
      expect(shell.calls('vorelith_load_project')).toHaveLength(loads);
      expect(store().project?.projectName).toBe(name);
    },
  );
});
