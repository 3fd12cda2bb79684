import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { exportToFile } from '../documents/export-to-file';
import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { exportFileName } from './export-file-name';
import { exportBlockReason } from './export-gate';
import { toastFailure, toastWarnings } from './warnings-toast';

/** Writes the open project as an ECXML file; the latest validation report decides whether it may. */
export async function exportEcxml(): Promise<void> {
  const project = useProjectStore.getState().project;
  if (!isDesktopApp() || !project) return;
  await exportToFile({
    refusal: exportBlockReason,
    saveAs: {
      name: exportFileName(project.projectName, '.ecxml'),
      filters: [{ name: 'ECXML', extensions: ['ecxml'] }],
    },
    write: (path) => invokeCommand('vorelith_export_ecxml', { project, path }),
    announce: (result) => {
      toast.success(`Exported ${result.regionCount} region(s) to ECXML`);
      toastWarnings(result.warnings);
    },
    onFailure: (failure) => toastFailure(failure, 'Failed to export ECXML'),
  });
}
