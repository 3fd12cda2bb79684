import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { askWarning } from './ask-warning';

export type Replacement = 'open' | 'create';

const questions: Record<Replacement, { title: string; message: string; proceed: string }> = {
  open: {
    title: 'Open Project',
    message: 'The current project has unsaved changes. Opening another project will discard them.',
    proceed: 'Open',
  },
  create: {
    title: 'New Project',
    message: 'The current project has unsaved changes. Creating a new project will discard them.',
    proceed: 'Create',
  },
};

/**
 * Whether the open document may be replaced: a clean one always; one with unsaved changes only when the
 * user agrees (outside the shell there is nothing to save to, so nothing to ask).
 */
export async function mayDiscardChanges(replacement: Replacement): Promise<boolean> {
  if (!useProjectStore.getState().isDirty || !isDesktopApp()) return true;
  const { title, message, proceed } = questions[replacement];
  return askWarning(title, message, proceed);
}
