import { toast } from 'sonner';
import type { FileFilter } from '../shell';
import { chooseSavePath } from './dialog-paths';

interface Stoppable {
  stop(): void;
}

/** The steps of an export to a file the user picks. */
export interface FileExport<Written, Helper extends Stoppable = Stoppable> {
  /** Why the export may not run now, told in an error toast; null when it may. */
  refusal?: () => string | null;
  /** The name the save dialog proposes, and its filters. */
  saveAs: { name: string; filters: FileFilter[] };
  /** Started once the dialog is open, to work while the user chooses; stopped when no path is chosen. */
  whileChoosing?: () => Helper | null;
  /** Writes the file at the chosen path. */
  write: (path: string, helper: Helper | null) => Promise<Written>;
  /** The toasts of the written file. */
  announce?: (written: Written) => void;
  /** Tells a failed write, after the back end's own toast; without it the failure is passed on. */
  onFailure?: (failure: unknown) => void;
}

/**
 * Runs an export: a refusal's toast, else the save dialog, the write and the toasts of its result.
 * Resolves whether the file was written.
 */
export async function exportToFile<Written, Helper extends Stoppable = Stoppable>(
  steps: FileExport<Written, Helper>,
): Promise<boolean> {
  const reason = steps.refusal?.() ?? null;
  if (reason !== null) {
    toast.error(reason);
    return false;
  }
  const choosing = chooseSavePath(steps.saveAs);
  const helper = steps.whileChoosing?.() ?? null;
  const path = await choosing.catch((failure: unknown) => {
    helper?.stop();
    throw failure;
  });
  if (path === null) {
    helper?.stop();
    return false;
  }
  let written: Written;
  try {
    written = await steps.write(path, helper);
  } catch (failure) {
    if (!steps.onFailure) throw failure;
    steps.onFailure(failure);
    return false;
  }
  steps.announce?.(written);
  return true;
}
