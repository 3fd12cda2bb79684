import { create } from 'zustand';
import { fileNameOfPath, siblingPath } from '../lib/file-paths';

export const recentFilesKey = 'vorelith:recent-files';
export const maxRecentFiles = 10;
export const lastFolderKey = 'vorelith:last-folder';

// Only a JSON array counts, and only its text entries: anything else stored reads as an empty list, which
// the next addition overwrites.
function readStoredList(): string[] {
  let parsed: unknown;
  try {
    const text = localStorage.getItem(recentFilesKey);
    if (text === null) return [];
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  return Array.isArray(parsed)
    ? parsed.filter((entry): entry is string => typeof entry === 'string')
    : [];
}

// The list as last read, for the menu to redraw when it changes.
const useRecentFilesStore = create<{ files: string[] }>(() => ({ files: readStoredList() }));

function storeList(list: string[]) {
  try {
    localStorage.setItem(recentFilesKey, JSON.stringify(list));
  } catch {
    // Storage refused (full or disabled): the stored list stays as it was.
  }
  useRecentFilesStore.setState({ files: readStoredList() });
}

/** The recent list for a component, drawn again after every change made through this module. */
export function useRecentFiles(): string[] {
  return useRecentFilesStore((state) => state.files);
}

/** The recently used project files, newest first. */
export function getRecentFiles(): string[] {
  return readStoredList();
}

/** Puts the path first, without repeats, keeping the newest ten. */
export function addRecentFile(path: string): void {
  const rest = readStoredList().filter((entry) => entry !== path);
  storeList([path, ...rest].slice(0, maxRecentFiles));
}

export function removeRecentFile(path: string): void {
  storeList(readStoredList().filter((entry) => entry !== path));
}

export function recentFileDisplayName(path: string): string {
  return fileNameOfPath(path);
}

/**
 * Remembers the folder of a file the user saved or exported to, for the dialogs of a project never saved;
 * a bare name names no folder.
 */
export function rememberLastFolder(path: string): void {
  const folder = siblingPath(path, '');
  if (folder === '') return;
  try {
    localStorage.setItem(lastFolderKey, folder);
  } catch {
    // Storage refused: the folder stored before stays.
  }
}

/** The folder last saved or exported to, ending in its separator; null when none is stored. */
export function getLastFolder(): string | null {
  try {
    return localStorage.getItem(lastFolderKey);
  } catch {
    return null;
  }
}
