import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, LeakageModel, ValidationReport, VorelithProject } from '../model/project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import { checkBeforeCsvExport, exportCsv } from './export-csv';
import { exportEcxml } from './export-ecxml';
import { exportLeakageXml } from './export-leakage-xml';
import { defaultExportOptions, exportOptionsKey } from './export-options';
import { importCsvAsNewProject } from './import-csv-project';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn(), warning: vi.fn() } }));

const report = (errorCount: number, warningCount: number): ValidationReport => ({
  issues: [],
  errorCount,
  warningCount,
  infoCount: 0,
});
const region = (id: string) => ({ id, name: id, color: '#000000' }) as DieRegion;
const model = { type: 'analytical', id: 'm1', name: 'M' } as LeakageModel;

let shell: FakeShell;
let validation: ValidationReport;
let answers: Record<string, unknown>;

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  useEditorStore.setState(initialEditorFields());
  validation = report(0, 0);
  answers = {};
  shell = installFakeShell((cmd) => {
    if (cmd === 'vorelith_validate') return validation;
    if (cmd in answers) {
      const answer = answers[cmd];
      if (answer instanceof Error) throw { kind: 'format', message: answer.message };
      return answer;
    }
    throw new Error(`unexpected command ${cmd}`);
  });
  useProjectStore.getState().setProject({ ...fallbackDefaultProject(), projectName: 'Chip/A' });
  useValidationStore.setState({ report: null });
});
afterEach(removeFakeShell);

describe('the CSV export', () => {
  it.each([
    ['no findings', report(0, 0), 'export', null],
    ['two warnings', report(0, 2), 'confirm', null],
    ['an error found by the new validation', report(1, 0), 'stop', '1 error(s) — export blocked'],
  ] as const)('re-validates first: %s', async (_, found, step, errorToast) => {
    validation = found;
    await expect(checkBeforeCsvExport()).resolves.toBe(step);
    expect(shell.calls('vorelith_validate')).toHaveLength(1);
    if (errorToast) expect(toast.error).toHaveBeenCalledWith(errorToast);
    else expect(toast.error).not.toHaveBeenCalled();
  });

  it('stores nothing and writes nothing when the save dialog is cancelled', async () => {
    const running = vi.fn();
    await expect(exportCsv(defaultExportOptions, running)).resolves.toBe(false);
    expect(shell.save).toHaveBeenCalledWith({
      defaultPath: 'Chip_A.csv',
      filters: [{ name: 'CSV', extensions: ['csv'] }],
    });
    expect(localStorage.getItem(exportOptionsKey)).toBeNull();
    expect(running).not.toHaveBeenCalled();
  });

  it('starts every export dialog in the project file folder, proposing its own name', async () => {
    useProjectStore.getState().setFilePath('/work/chips/a.vorelith.json');
    useProjectStore.getState().commit('add-leakage-model', (draft) => ({
      ...draft,
      leakageModels: [model],
    }));
    await exportCsv(defaultExportOptions, vi.fn());
    await exportEcxml();
    await exportLeakageXml();
    expect(shell.save.mock.calls.map(([options]) => options.defaultPath)).toEqual([
      '/work/chips/Chip_A.csv',
      '/work/chips/Chip_A.ecxml',
      '/work/chips/Chip_A-leakage-models.xml',
    ]);
  });

  it('stores the options, exports and offers to show the file', async () => {
    shell.save.mockResolvedValue('/out/chip.csv');
    answers.vorelith_export_csv = {
      regionCount: 2,
      vertexColumns: 4,
      bytesWritten: 321,
      filePath: '/out/chip.csv',
    };
    const options = { ...defaultExportOptions, lineEnding: 'lf' as const };
    const running = vi.fn();
    await expect(exportCsv(options, running)).resolves.toBe(true);
    expect(JSON.parse(localStorage.getItem(exportOptionsKey) ?? '')).toEqual(options);
    expect(shell.calls('vorelith_export_csv')).toEqual([
      { project: useProjectStore.getState().project, path: '/out/chip.csv', options },
    ]);
    expect(running.mock.calls).toEqual([[true], [false]]);
    const [text, extra] = vi.mocked(toast.success).mock.calls[0] ?? [];
    expect(text).toBe('Exported 2 region(s) (321 bytes)');
    const action = (extra as { action: { label: string; onClick: () => void } }).action;
    expect(action.label).toBe('Show in Explorer');
    shell.reveal.mockRejectedValueOnce('no file manager');
    action.onClick();
    await vi.waitFor(() =>
      expect(toast.error).toHaveBeenCalledWith('Could not open file in Explorer'),
    );
    expect(shell.reveal).toHaveBeenCalledWith('/out/chip.csv');
  });
});

describe('the ECXML and leakage-model exports', () => {
  it('refuses ECXML by the latest report without validating again', async () => {
    useValidationStore.setState({ report: report(1, 0) });
    await exportEcxml();
    expect(toast.error).toHaveBeenCalledWith('1 validation error(s) must be fixed before export');
    expect(shell.save).not.toHaveBeenCalled();
    expect(shell.calls('vorelith_validate')).toEqual([]);
  });

  it('exports ECXML and shows its warnings in one toast; a failure adds its own toast', async () => {
    shell.save.mockResolvedValue('/out/chip.ecxml');
    answers.vorelith_export_ecxml = {
      regionCount: 3,
      bytesWritten: 10,
      filePath: '/out/chip.ecxml',
      warnings: ['first', 'second'],
    };
    await exportEcxml();
    expect(shell.save.mock.calls[0]?.[0]).toMatchObject({ defaultPath: 'Chip_A.ecxml' });
    expect(toast.success).toHaveBeenCalledWith('Exported 3 region(s) to ECXML');
    expect(toast.warning).toHaveBeenCalledWith('first second');
    answers.vorelith_export_ecxml = new Error('Export validation failed');
    await exportEcxml();
    expect(vi.mocked(toast.error).mock.calls).toEqual([
      ['Export validation failed'],
      ['Failed to export ECXML'],
    ]);
  });

  it('exports leakage models whatever the validation, and refuses a project without models', async () => {
    await exportLeakageXml();
    expect(toast.error).toHaveBeenCalledWith('Project has no leakage models to export');
    expect(shell.save).not.toHaveBeenCalled();

    useProjectStore.getState().setProject({
      ...fallbackDefaultProject(),
      projectName: 'Chip',
      leakageModels: [model],
    });
    useValidationStore.setState({ report: report(4, 0) });
    shell.save.mockResolvedValue('/out/m.xml');
    answers.vorelith_export_leakage_xml = {
      modelCount: 1,
      bytesWritten: 5,
      filePath: '/out/m.xml',
      warnings: [],
    };
    await exportLeakageXml();
    expect(shell.save.mock.calls[0]?.[0]).toEqual({
      defaultPath: 'Chip-leakage-models.xml',
      filters: [{ name: 'FloEFD Leakage Models XML', extensions: ['xml'] }],
    });
    expect(toast.success).toHaveBeenCalledWith(
      'Exported 1 leakage model(s) for FloEFD Engineering Database',
    );
    expect(toast.warning).not.toHaveBeenCalled();
  });
});

describe('importCsvAsNewProject', () => {
  const imported: VorelithProject = {
    ...fallbackDefaultProject(),
    projectName: 'Imported',
    regions: [region('a'), region('b')],
  };

  it.each([
    { name: 'an empty clean project: no question', regions: 0, dirty: false, question: null },
    {
      name: 'a clean project with regions',
      regions: 1,
      dirty: false,
      question: 'Importing CSV will create a new project and replace the current one.',
    },
    {
      name: 'unsaved changes',
      regions: 0,
      dirty: true,
      question:
        'The current project has unsaved changes. Importing CSV will create a new project and discard them.',
    },
  ])('asks over $name', async ({ regions, dirty, question }) => {
    useProjectStore.getState().setProject({
      ...fallbackDefaultProject(),
      regions: regions ? [region('old')] : [],
    });
    if (dirty) useProjectStore.getState().markDirty();
    shell.ask.mockResolvedValue(false);
    answers.vorelith_import_csv_project = { project: imported, regionCount: 2, warnings: [] };
    await importCsvAsNewProject('/in/t.csv');
    if (question === null) {
      expect(shell.ask).not.toHaveBeenCalled();
      expect(useProjectStore.getState().project?.projectName).toBe('Imported');
    } else {
      expect(shell.ask).toHaveBeenCalledWith(question, {
        title: 'Import CSV',
        kind: 'warning',
        okLabel: 'Import',
        cancelLabel: 'Cancel',
      });
      expect(shell.calls('vorelith_import_csv_project')).toEqual([]);
    }
  });

  it('installs the table in the palette colours, unselected, pathless and with nothing to undo', async () => {
    useEditorStore.getState().setSelectedRegionIds(new Set(['x']));
    answers.vorelith_import_csv_project = {
      project: imported,
      regionCount: 2,
      warnings: ['row 3 has no vertices'],
    };
    await importCsvAsNewProject('/in/t.csv');
    const state = useProjectStore.getState();
    expect(state.project?.regions.map((r) => r.color)).toEqual(['#4285F4', '#EA4335']);
    expect(state).toMatchObject({ filePath: null, isDirty: false });
    expect(state.canUndo()).toBe(false);
    expect(useEditorStore.getState().selectedRegionIds.size).toBe(0);
    expect(toast.success).toHaveBeenCalledWith('Imported 2 region(s) into a new project');
    expect(toast.warning).toHaveBeenCalledWith('row 3 has no vertices');
  });

  it('keeps the current project when the import fails, with both toasts', async () => {
    answers.vorelith_import_csv_project = new Error('CSV row 2: Name is required');
    await importCsvAsNewProject('/in/t.csv');
    expect(vi.mocked(toast.error).mock.calls).toEqual([
      ['CSV row 2: Name is required'],
      ['Failed to import CSV'],
    ]);
    expect(useProjectStore.getState().project?.projectName).toBe('Chip/A');
  });
});
