import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { askWarning } from '../documents/ask-warning';
import { regionColorForIndex } from '../lib/palettes';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { toastFailure, toastWarnings } from './warnings-toast';

// The question before the open project is replaced, or null when there is nothing to lose.
function replaceQuestion(): string | null {
  const { project, isDirty } = useProjectStore.getState();
  if (isDirty) {
    return 'The current project has unsaved changes. Importing CSV will create a new project and discard them.';
  }
  if ((project?.regions.length ?? 0) > 0) {
    return 'Importing CSV will create a new project and replace the current one.';
  }
  return null;
}

/** Reads a CSV region table as a new project, with the regions in the current palette's colours. */
export async function importCsvAsNewProject(path: string): Promise<void> {
  const question = replaceQuestion();
  if (question !== null && !(await askWarning('Import CSV', question, 'Import'))) return;
  try {
    const result = await invokeCommand('vorelith_import_csv_project', {
      path,
    });
    const palette = useEditorStore.getState().discretePalette;
    const project = {
      ...result.project,
      regions: result.project.regions.map((region, index) => ({
        ...region,
        color: regionColorForIndex(index, palette),
      })),
    };
    useProjectStore.getState().setProject(project);
    const editor = useEditorStore.getState();
    editor.syncFromUiState(project.uiState);
    editor.setSelectedRegionIds(new Set());
    editor.markCanvasDirty();
    toast.success(`Imported ${result.regionCount} region(s) into a new project`);
    toastWarnings(result.warnings);
  } catch (failure) {
    toastFailure(failure, 'Failed to import CSV');
  }
}
