import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { ValidationReport } from '../model/project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import { ExportCsvDialog } from './ExportCsvDialog';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn(), warning: vi.fn() } }));

const report = (errorCount: number, warningCount: number): ValidationReport => ({
  issues: [],
  errorCount,
  warningCount,
  infoCount: 0,
});

let shell: FakeShell;
let validation: ValidationReport;

beforeEach(() => {
  localStorage.clear();
  validation = report(0, 0);
  shell = installFakeShell((cmd) => (cmd === 'vorelith_validate' ? validation : null));
  useProjectStore.getState().setProject(fallbackDefaultProject());
  useValidationStore.setState({ report: null });
  useAppViewStore.getState().openDialog('export-csv');
});
afterEach(removeFakeShell);

const exportButton = () => screen.getByRole('button', { name: 'Export' }) as HTMLButtonElement;

describe('the CSV export dialog', () => {
  it('shows a block reason in place of Export', async () => {
    useValidationStore.setState({ report: report(1, 3) });
    render(<ExportCsvDialog />);
    const dialog = await screen.findByTestId('export-csv-dialog');
    expect(
      within(dialog).getByText('1 validation error(s) must be fixed before export'),
    ).toBeTruthy();
    expect(exportButton().disabled).toBe(true);
  });

  it('refuses a vertex flag the export cannot write, inline', async () => {
    render(<ExportCsvDialog />);
    fireEvent.click(await screen.findByText('Advanced Options'));
    const flag = await screen.findByLabelText('Vertex flag');
    fireEvent.change(flag, { target: { value: '1,2' } });
    expect(
      screen.getByText('Vertex flag cannot contain commas, quotes or line breaks'),
    ).toBeTruthy();
    expect(exportButton().disabled).toBe(true);
    fireEvent.change(flag, { target: { value: '2' } });
    expect(exportButton().disabled).toBe(false);
  });

  it('asks about warnings; Cancel there keeps the dialog and writes nothing', async () => {
    useValidationStore.setState({ report: report(0, 2) });
    validation = report(0, 2);
    render(<ExportCsvDialog />);
    expect(
      await screen.findByText('2 warning(s) — you will be asked to confirm before export.'),
    ).toBeTruthy();
    await act(async () => exportButton().click());
    const confirmation = await screen.findByTestId('export-warnings-confirmation');
    expect(confirmation.textContent).toContain(
      'This project has 2 warning(s). Exporting may produce an unexpected CSV file. Continue anyway?',
    );
    await act(async () => within(confirmation).getByRole('button', { name: 'Cancel' }).click());
    expect(screen.queryByTestId('export-warnings-confirmation')).toBeNull();
    expect(useAppViewStore.getState().activeDialog).toBe('export-csv');
    expect(shell.save).not.toHaveBeenCalled();
  });

  it('exports with the options shown after Export Anyway, then closes', async () => {
    validation = report(0, 1);
    shell.save.mockResolvedValue('/out/x.csv');
    shell.invoke.mockImplementation((cmd) =>
      Promise.resolve(
        cmd === 'vorelith_validate'
          ? validation
          : { regionCount: 0, vertexColumns: 0, bytesWritten: 0, filePath: '/out/x.csv' },
      ),
    );
    render(<ExportCsvDialog />);
    fireEvent.click(await screen.findByLabelText('Include header row'));
    await act(async () => exportButton().click());
    const confirmation = await screen.findByTestId('export-warnings-confirmation');
    await act(async () =>
      within(confirmation).getByRole('button', { name: 'Export Anyway' }).click(),
    );
    await vi.waitFor(() => expect(useAppViewStore.getState().activeDialog).toBeNull());
    const [sent] = shell.calls('vorelith_export_csv');
    expect(sent?.options).toMatchObject({ includeHeader: false, vertexFlag: '1' });
  });
});
