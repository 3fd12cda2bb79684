import { askThreeWayDialog, isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { saveLeavesDocumentClean } from './save-first';

export type Replacement = 'open' | 'create';

const questions: Record<Replacement, { title: string; message: string }> = {
  open: {
    title: 'Open Project',
    message: 'The current project has unsaved changes. Save them before opening another project?',
  },
  create: {
    title: 'New Project',
    message: 'The current project has unsaved changes. Save them before creating a new project?',
  },
};

/**
 * Whether the open document may be replaced: a clean one always; one with unsaved changes when the
 * user saves them first and the save leaves the document clean, or chooses not to save them. Cancel,
 * a cancelled Save As or a failed save keep the document (outside the shell there is nothing to save
 * to, so nothing to ask).
 */
export async function mayDiscardChanges(replacement: Replacement): Promise<boolean> {
  if (!useProjectStore.getState().isDirty || !isDesktopApp()) return true;
  const { title, message } = questions[replacement];
  const answer = await askThreeWayDialog(message, {
    title,
    kind: 'warning',
    okLabel: 'Save',
    otherLabel: "Don't Save",
    cancelLabel: 'Cancel',
  });
  if (answer === 'other') return true;
  return answer === 'ok' && saveLeavesDocumentClean();
}
