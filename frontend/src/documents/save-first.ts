import { runCommand } from '../runner/run-command';
import { useProjectStore } from '../stores/project-store';

/**
 * Saves the document as "Save" does (asking for a path when it has none) and tells whether it is clean
 * afterwards; a cancelled or failed save (its toast already shown) answers false.
 */
export async function saveLeavesDocumentClean(): Promise<boolean> {
  try {
    await runCommand('file.save');
  } catch {
    return false;
  }
  return !useProjectStore.getState().isDirty;
}
