import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { plainFileName, referenceImageCopyName, siblingPath } from '../lib/file-paths';
import type { ReferenceImage, VorelithProject } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { addRecentFile, rememberLastFolder } from './recent-files';

let savesInFlight = 0;

/** True while a save command is on its way; the autosave timer skips its tick then. */
export function isSaveInFlight(): boolean {
  return savesInFlight > 0;
}

/** The document with the editor's view state, its own reference image kept. */
export function withEditorViewState(project: VorelithProject): VorelithProject {
  return {
    ...project,
    uiState: {
      ...useEditorStore.getState().syncToUiState(),
      referenceImage: project.uiState.referenceImage ?? null,
    },
  };
}

/** Sends a project to be written at the path; rejects as the command does. */
export async function sendSave(project: VorelithProject, path: string): Promise<void> {
  savesInFlight += 1;
  try {
    await invokeCommand('vorelith_save_project', { project, path });
  } finally {
    savesInFlight -= 1;
  }
}

// The save copies the picture beside the project file under this name.
function copiedImage(image: ReferenceImage & { sourcePath: string }, path: string) {
  const fileName =
    (image.fileName === null ? null : plainFileName(image.fileName)) ??
    referenceImageCopyName(path, image.sourcePath);
  return { fileName, sourcePath: siblingPath(path, fileName) };
}

/**
 * Saves the open project to the path and, once written, points its reference image at the copy beside the
 * file. Edits made while the command was on its way keep the document dirty, since the file lacks them.
 * Resolves whether the file was written; a failure has shown its message already.
 */
export async function saveProjectTo(path: string): Promise<boolean> {
  const store = useProjectStore.getState();
  if (!store.project) return false;
  store.commit('sync-ui', withEditorViewState);
  const sent = useProjectStore.getState().project;
  if (!sent) return false;
  try {
    await sendSave(sent, path);
  } catch {
    return false;
  }
  const unchangedSinceSent = useProjectStore.getState().project === sent;
  const sentImage = sent.uiState.referenceImage;
  if (sentImage?.sourcePath !== undefined) {
    const copy = copiedImage({ ...sentImage, sourcePath: sentImage.sourcePath }, path);
    useProjectStore.getState().commit('sync-reference-path', (project) => {
      const image = project.uiState.referenceImage;
      // An image replaced or cleared meanwhile is not the one that was copied.
      if (!image || image.sourcePath !== sentImage.sourcePath) return project;
      return { ...project, uiState: { ...project.uiState, referenceImage: { ...image, ...copy } } };
    });
  }
  if (unchangedSinceSent) useProjectStore.getState().markClean();
  useProjectStore.getState().setFilePath(path);
  addRecentFile(path);
  rememberLastFolder(path);
  toast.success('Project saved');
  return true;
}
