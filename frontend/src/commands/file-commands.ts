import { openProject } from '../documents/open-project';
import { saveProjectTo } from '../documents/save-project';
import { isDesktopApp, openFileDialog, saveFileDialog, type FileFilter } from '../shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { unavailableCommand, type AppCommand } from './app-command';
import { runCommand } from './run-command';

const projectFilter: FileFilter = { name: 'Vorelith Project', extensions: ['vorelith.json'] };

async function chooseAndOpenProject() {
  if (!isDesktopApp()) return;
  const path = await openFileDialog({ filters: [projectFilter] });
  if (path !== null) await openProject(path);
}

async function chooseAndSaveProject() {
  if (!isDesktopApp()) return;
  const path = await saveFileDialog({ filters: [projectFilter] });
  if (path !== null) await saveProjectTo(path);
}

async function saveProject() {
  const { filePath } = useProjectStore.getState();
  if (filePath === null) await runCommand('file.saveAs');
  else await saveProjectTo(filePath);
}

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
    unavailableCommand('file.exportCsv', 'Export vorelith csv…', 'Ctrl+E'),
    unavailableCommand('file.exportEcxml', 'Export die ecxml…'),
    unavailableCommand('file.exportLeakageXml', 'Export leakage models xml…'),
    unavailableCommand('file.importCsv', 'Import vorelith csv…'),
    unavailableCommand('file.exportDieImage', 'Export die regions image…'),
  ];
}
