import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { askDialog, isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { applyLoadResult } from './apply-load-result';
import { mayDiscardChanges } from './discard-changes';
import { addRecentFile, removeRecentFile } from './recent-files';

export const autosaveSuffix = '.autosave';

export interface OpenProjectOptions {
  checkAutosave?: boolean;
}

/** The path to load: the autosave copy when it is newer and the user chose to restore it. */
export async function resolveAutosave(path: string): Promise<string> {
  if (!isDesktopApp()) return path;
  const status = await invokeCommand('vorelith_check_autosave', { path });
  if (!status?.shouldRecover) return path;
  const restore = await askDialog('A newer autosave copy was found. Restore autosaved content?', {
    title: 'Recover Autosave',
    kind: 'warning',
    okLabel: 'Restore',
    cancelLabel: 'Open Main File',
  });
  return restore ? status.autosavePath : path;
}

/**
 * Opens the project file at the path, offering a newer autosave copy first. Unsaved changes of the open
 * document are discarded only when the user agrees. A failure (its message already shown by the command
 * wrapper) drops the path from the recent list and leaves the open document as it was.
 */
export async function openProject(
  path: string,
  { checkAutosave = true }: OpenProjectOptions = {},
): Promise<void> {
  if (!(await mayDiscardChanges('open'))) return;
  try {
    const loadPath = checkAutosave ? await resolveAutosave(path) : path;
    const result = await invokeCommand('vorelith_load_project', {
      path: loadPath,
    });
    const restored = loadPath.endsWith(autosaveSuffix);
    const filePath = restored ? loadPath.slice(0, -autosaveSuffix.length) : path;
    applyLoadResult(result, filePath);
    if (restored) useProjectStore.getState().markDirty();
    addRecentFile(filePath);
    toast.success(restored ? 'Autosave restored' : 'Project opened');
  } catch {
    removeRecentFile(path);
  }
}

export function openRecentProject(path: string): Promise<void> {
  return openProject(path);
}
