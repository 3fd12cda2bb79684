import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { exportToFile } from '../documents/export-to-file';
import { isDesktopApp, revealItemInDir } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import { exportFileName } from './export-file-name';
import { isExportAllowed } from './export-gate';
import { storeExportOptions, type CsvExportOptions } from './export-options';

export type CsvExportStep = 'stop' | 'confirm' | 'export';

/**
 * Validates the project now and tells what Export does next: stop (nothing to export, or errors, shown
 * as a toast), ask about the warnings, or export. A validation that cannot run leaves the decision to
 * the back end's own gate.
 */
export async function checkBeforeCsvExport(): Promise<CsvExportStep> {
  if (!useProjectStore.getState().project || !isDesktopApp() || !isExportAllowed()) return 'stop';
  const report = await useValidationStore.getState().flush();
  if (report && report.errorCount > 0) {
    toast.error(`${report.errorCount} error(s) — export blocked`);
    return 'stop';
  }
  return report && report.warningCount > 0 ? 'confirm' : 'export';
}

function revealAction(filePath: string) {
  return {
    label: 'Show in Explorer',
    onClick: () => {
      revealItemInDir(filePath).catch(() => toast.error('Could not open file in Explorer'));
    },
  };
}

/**
 * Asks where to write the CSV, stores the options and exports the open project. `onRunning` hears when
 * the command starts and ends. Resolves whether the file was written; a failure has shown its toast.
 */
export async function exportCsv(
  options: CsvExportOptions,
  onRunning: (running: boolean) => void,
): Promise<boolean> {
  const project = useProjectStore.getState().project;
  if (!project) return false;
  return exportToFile({
    saveAs: {
      name: exportFileName(project.projectName, '.csv'),
      filters: [{ name: 'CSV', extensions: ['csv'] }],
    },
    write: async (path) => {
      storeExportOptions(options);
      onRunning(true);
      try {
        return await invokeCommand('vorelith_export_csv', { project, path, options });
      } finally {
        onRunning(false);
      }
    },
    announce: (result) =>
      toast.success(`Exported ${result.regionCount} region(s) (${result.bytesWritten} bytes)`, {
        action: revealAction(result.filePath),
      }),
    // The back end's own toast is all that a failure shows.
    onFailure: () => {},
  });
}
