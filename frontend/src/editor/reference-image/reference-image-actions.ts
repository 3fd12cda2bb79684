import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { isDesktopApp, openFileDialog } from '../../shell';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import {
  imageLoadFailedMessage,
  loadReferenceImage,
  releaseImageUrl,
  resetImageCache,
  trackObjectUrl,
} from '../../operations/reference-image/image-cache';
import { lastPathSegment } from '../../operations/reference-image/image-paths';
import { placeReferenceImage } from './image-placement';
import { pickImageFile } from './pick-image-file';

const imageFilters = [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'webp', 'bmp', 'gif'] }];

interface ChosenImage {
  sourcePath: string;
  fileName: string;
}

/** Inside the shell the back end checks the file first; its refusal is shown by the command wrapper. */
async function chooseImage(): Promise<ChosenImage | null> {
  if (!isDesktopApp()) {
    const file = await pickImageFile();
    if (!file) return null;
    const url = URL.createObjectURL(file);
    trackObjectUrl(url);
    return { sourcePath: url, fileName: file.name };
  }
  const path = await openFileDialog({ filters: imageFilters, multiple: false });
  if (typeof path !== 'string') return null;
  try {
    const checked = await invokeCommand('vorelith_read_image_file', { path });
    return { sourcePath: checked.path, fileName: lastPathSegment(path) };
  } catch {
    return null;
  }
}

/** Lets the user choose a picture and places it over the die, replacing any earlier one. */
export async function importReferenceImage(): Promise<void> {
  if (!useProjectStore.getState().project) return;
  const chosen = await chooseImage();
  if (!chosen) return;
  releaseImageUrl(useProjectStore.getState().project?.uiState.referenceImage?.sourcePath);
  resetImageCache();
  let picture: HTMLImageElement;
  try {
    picture = await loadReferenceImage(chosen.sourcePath);
  } catch {
    toast.error(imageLoadFailedMessage);
    return;
  }
  const { project, commit } = useProjectStore.getState();
  if (!project) return;
  const image = placeReferenceImage(
    project.die,
    chosen.sourcePath,
    picture.naturalWidth,
    picture.naturalHeight,
    chosen.fileName,
  );
  commit('import-reference-image', (draft) => {
    draft.uiState.referenceImage = image;
    return draft;
  });
  useEditorStore.getState().setReferenceImageSelected(true);
  useEditorStore.getState().markCanvasDirty();
  toast.success('Reference image imported');
}

export function clearReferenceImage(): void {
  const { project, commit } = useProjectStore.getState();
  const image = project?.uiState.referenceImage;
  if (!image) return;
  releaseImageUrl(image.sourcePath);
  commit('clear-reference-image', (draft) => {
    draft.uiState.referenceImage = null;
    return draft;
  });
  useEditorStore.getState().setReferenceImageSelected(false);
  resetImageCache();
  useEditorStore.getState().markCanvasDirty();
  toast.success('Reference image cleared');
}
