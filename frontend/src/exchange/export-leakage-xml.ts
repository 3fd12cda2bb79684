import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { exportToFile } from '../documents/export-to-file';
import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { exportFileName } from './export-file-name';
import { noLeakageModelsMessage } from './export-gate';
import { toastFailure, toastWarnings } from './warnings-toast';

/** Writes the open project's leakage models for the simulator's engineering database. */
export async function exportLeakageXml(): Promise<void> {
  const project = useProjectStore.getState().project;
  if (!isDesktopApp() || !project) return;
  await exportToFile({
    refusal: () => (project.leakageModels.length === 0 ? noLeakageModelsMessage : null),
    saveAs: {
      name: exportFileName(project.projectName, '-leakage-models.xml'),
      filters: [{ name: 'FloEFD Leakage Models XML', extensions: ['xml'] }],
    },
    write: (path) => invokeCommand('vorelith_export_leakage_xml', { project, path }),
    announce: (result) => {
      toast.success(
        `Exported ${result.modelCount} leakage model(s) for FloEFD Engineering Database`,
      );
      toastWarnings(result.warnings);
    },
    onFailure: (failure) => toastFailure(failure, 'Failed to export leakage models XML'),
  });
}
