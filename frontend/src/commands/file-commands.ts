import { toast } from 'sonner';
import { chooseSavePath, openDialogStartPath } from '../documents/dialog-paths';
import { openProject } from '../documents/open-project';
import { saveProjectTo } from '../documents/save-project';
import { exportDieRegionsImage } from '../editor/render/export-die-regions-image';
import { exportEcxml } from '../exchange/export-ecxml';
import {
  canExport,
  canExportLeakageXml,
  exportBlockReason,
  noLeakageModelsMessage,
  projectHasLeakageModels,
} from '../exchange/export-gate';
import { exportLeakageXml } from '../exchange/export-leakage-xml';
import { importCsvAsNewProject } from '../exchange/import-csv-project';
import { toastFailure } from '../exchange/warnings-toast';
import { isDesktopApp, openFileDialog, type FileFilter } from '../shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import type { AppCommand } from '../runner/app-command';
import { runCommand } from '../runner/run-command';

const projectFilter: FileFilter = { name: 'Vorelith Project', extensions: ['vorelith.json'] };

async function chooseAndOpenProject() {
  if (!isDesktopApp()) return;
  const path = await openFileDialog({
    defaultPath: openDialogStartPath(),
    filters: [projectFilter],
  });
  if (path !== null) await openProject(path);
}

async function chooseAndSaveProject() {
  if (!isDesktopApp()) return;
  const path = await chooseSavePath({ filters: [projectFilter] });
  if (path !== null) await saveProjectTo(path);
}

async function saveProject() {
  const { filePath } = useProjectStore.getState();
  if (filePath === null) await runCommand('file.saveAs');
  else await saveProjectTo(filePath);
}

async function chooseAndImportCsv() {
  if (!isDesktopApp()) return;
  const path = await openFileDialog({ filters: [{ name: 'CSV', extensions: ['csv'] }] });
  if (path !== null) await importCsvAsNewProject(path);
}

async function exportDieImage() {
  try {
    if (await exportDieRegionsImage()) toast.success('Die regions image exported');
  } catch (failure) {
    toastFailure(failure, 'Failed to export image');
  }
}

// Why a refused export does not run.
function explainExportBlock() {
  const reason = exportBlockReason();
  if (reason) toast.error(reason);
}

function explainNoLeakageModels() {
  if (!projectHasLeakageModels()) toast.error(noLeakageModelsMessage);
}

const hasProject = () => useProjectStore.getState().project !== null;

/** The File menu's document and exchange entries, in registry order. */
export function fileCommands(): AppCommand[] {
  return [
    {
      id: 'file.new',
      label: 'New',
      shortcut: 'Ctrl+N',
      run: () => useAppViewStore.getState().openDialog('new-project'),
    },
    { id: 'file.open', label: 'Open…', shortcut: 'Ctrl+O', run: chooseAndOpenProject },
    {
      id: 'file.save',
      label: 'Save',
      shortcut: 'Ctrl+S',
      enabled: () => useProjectStore.getState().isDirty,
      run: saveProject,
    },
    { id: 'file.saveAs', label: 'Save As…', shortcut: 'Ctrl+Shift+S', run: chooseAndSaveProject },
    {
      id: 'file.exportCsv',
      label: 'Export vorelith csv…',
      shortcut: 'Ctrl+E',
      enabled: canExport,
      explainRefusal: explainExportBlock,
      run: () => useAppViewStore.getState().openDialog('export-csv'),
    },
    {
      id: 'file.exportEcxml',
      label: 'Export die ecxml…',
      enabled: canExport,
      explainRefusal: explainExportBlock,
      run: exportEcxml,
    },
    {
      id: 'file.exportLeakageXml',
      label: 'Export leakage models xml…',
      enabled: canExportLeakageXml,
      explainRefusal: explainNoLeakageModels,
      run: exportLeakageXml,
    },
    {
      id: 'file.importCsv',
      label: 'Import vorelith csv…',
      enabled: isDesktopApp,
      run: chooseAndImportCsv,
    },
    {
      id: 'file.exportDieImage',
      label: 'Export die regions image…',
      enabled: hasProject,
      run: exportDieImage,
    },
  ];
}
