import { siblingPath } from '../lib/file-paths';
import { saveFileDialog, type FileFilter } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { getLastFolder, getRecentFiles, rememberLastFolder } from './recent-files';

/**
 * The path a save or export dialog starts from: the proposed name in the project file's folder, else in
 * the folder last saved or exported to. Without either, the bare name (or nothing) leaves the folder to
 * the shell, which starts in the home folder.
 */
export function saveDialogStartPath(name = ''): string | undefined {
  const { filePath } = useProjectStore.getState();
  if (filePath !== null) return siblingPath(filePath, name);
  const folder = getLastFolder();
  if (folder !== null) return `${folder}${name}`;
  return name === '' ? undefined : name;
}

/** The folder the Open dialog starts in: that of the most recent project, if any. */
export function openDialogStartPath(): string | undefined {
  const [latest] = getRecentFiles();
  return latest === undefined ? undefined : siblingPath(latest, '');
}

/** Asks where to save or export, proposing `name`; the folder chosen becomes the last one. */
export async function chooseSavePath(options: {
  name?: string;
  filters: FileFilter[];
}): Promise<string | null> {
  const path = await saveFileDialog({
    defaultPath: saveDialogStartPath(options.name),
    filters: options.filters,
  });
  if (path !== null) rememberLastFolder(path);
  return path;
}
