import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { chooseSavePath } from '../documents/dialog-paths';
import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { exportFileName } from './export-file-name';
import { noLeakageModelsMessage } from './export-gate';
import { toastFailure, toastWarnings } from './warnings-toast';

/** Writes the open project's leakage models for the simulator's engineering database. */
export async function exportLeakageXml(): Promise<void> {
  const project = useProjectStore.getState().project;
  if (!isDesktopApp() || !project) return;
  if (project.leakageModels.length === 0) {
    toast.error(noLeakageModelsMessage);
    return;
  }
  const path = await chooseSavePath({
    name: exportFileName(project.projectName, '-leakage-models.xml'),
    filters: [{ name: 'FloEFD Leakage Models XML', extensions: ['xml'] }],
  });
  if (path === null) return;
  try {
    const result = await invokeCommand('vorelith_export_leakage_xml', {
      project,
      path,
    });
    toast.success(`Exported ${result.modelCount} leakage model(s) for FloEFD Engineering Database`);
    toastWarnings(result.warnings);
  } catch (failure) {
    toastFailure(failure, 'Failed to export leakage models XML');
  }
}
