import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { chooseSavePath } from '../documents/dialog-paths';
import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { exportFileName } from './export-file-name';
import { exportBlockReason } from './export-gate';
import { toastFailure, toastWarnings } from './warnings-toast';

/** Writes the open project as an ECXML file; the latest validation report decides whether it may. */
export async function exportEcxml(): Promise<void> {
  const project = useProjectStore.getState().project;
  if (!isDesktopApp() || !project) return;
  const reason = exportBlockReason();
  if (reason) {
    toast.error(reason);
    return;
  }
  const path = await chooseSavePath({
    name: exportFileName(project.projectName, '.ecxml'),
    filters: [{ name: 'ECXML', extensions: ['ecxml'] }],
  });
  if (path === null) return;
  try {
    const result = await invokeCommand('vorelith_export_ecxml', {
      project,
      path,
    });
    toast.success(`Exported ${result.regionCount} region(s) to ECXML`);
    toastWarnings(result.warnings);
  } catch (failure) {
    toastFailure(failure, 'Failed to export ECXML');
  }
}
