import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runCommand } from '../runner/run-command';
import { fallbackDefaultProject } from '../model/default-project';
import type { LeakageModel, ValidationReport } from '../model/project';
import { installFakeShell, removeFakeShell } from '../shell/fake-shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import { canExport, canExportLeakageXml, exportBlockReason } from './export-gate';
import { exportFileName } from './export-file-name';
// Registers the entries that the runner runs by id.
import '../commands/registry';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn(), warning: vi.fn() } }));

const report = (errorCount: number): ValidationReport => ({
  issues: [],
  errorCount,
  warningCount: 0,
  infoCount: 0,
});
const model = { type: 'analytical', id: 'm1', name: 'M' } as LeakageModel;

beforeEach(() => {
  vi.clearAllMocks();
  installFakeShell(() => null);
  useAppViewStore.getState().closeDialog();
});
afterEach(removeFakeShell);

describe('the export gate', () => {
  it.each([
    { name: 'no project', open: false, errors: null, reason: 'No project is open', allowed: false },
    { name: 'not validated yet', open: true, errors: null, reason: null, allowed: true },
    { name: 'no errors', open: true, errors: 0, reason: null, allowed: true },
    {
      name: 'one error',
      open: true,
      errors: 1,
      reason: '1 validation error(s) must be fixed before export',
      allowed: false,
    },
    {
      name: 'two errors',
      open: true,
      errors: 2,
      reason: '2 validation error(s) must be fixed before export',
      allowed: false,
    },
  ])('$name', async ({ open, errors, reason, allowed }) => {
    useProjectStore.setState({ project: open ? fallbackDefaultProject() : null });
    useValidationStore.setState({ report: errors === null ? null : report(errors) });
    expect(canExport()).toBe(allowed);
    expect(exportBlockReason()).toBe(reason);
    for (const id of ['file.exportCsv', 'file.exportEcxml']) {
      vi.mocked(toast.error).mockClear();
      await runCommand(id);
      if (reason) expect(toast.error).toHaveBeenCalledWith(reason);
      else expect(toast.error).not.toHaveBeenCalled();
    }
  });

  it('opens the CSV dialog only while export is allowed', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    useValidationStore.setState({ report: report(0) });
    await runCommand('file.exportCsv');
    expect(useAppViewStore.getState().activeDialog).toBe('export-csv');
  });

  it('explains a refused leakage-model export, which needs models and the shell but not validation', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    useValidationStore.setState({ report: report(3) });
    expect(canExportLeakageXml()).toBe(false);
    await runCommand('file.exportLeakageXml');
    expect(toast.error).toHaveBeenCalledWith('Project has no leakage models to export');
    useProjectStore.getState().setProject({ ...fallbackDefaultProject(), leakageModels: [model] });
    expect(canExportLeakageXml()).toBe(true);
    removeFakeShell();
    expect(canExportLeakageXml()).toBe(false);
  });
});

describe('proposed export file names', () => {
  it.each([
    ['Chip A', '.csv', 'Chip A.csv'],
    ['a/b\\c:d*e?f"g<h>i|j', '.ecxml', 'a_b_c_d_e_f_g_h_i_j.ecxml'],
    ['tab\there\nline', '-leakage-models.xml', 'tab_here_line-leakage-models.xml'],
    ['', '.csv', '.csv'],
  ])('%j gives %j', (name, suffix, fileName) => {
    expect(exportFileName(name, suffix)).toBe(fileName);
  });
});
