import type { ReferenceImage } from '../../model/project';
import { useEditorStore, type ReferenceImagePlacement } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import type { ImagePointer } from '../interaction/image-pointer';
import type { WorldPoint } from '../viewport/viewport';
import {
  hitImageHandle,
  imageHandleCursor,
  isPointInImage,
  resizeReferenceImage,
  type ImageHandle,
} from './image-placement';
import { commitReferenceImage } from './reference-image-edits';

type ImageDrag =
  | { kind: 'resize'; handle: ImageHandle; boxAtPress: ReferenceImagePlacement }
  | { kind: 'move'; start: WorldPoint; originAtPress: { xM: number; yM: number } };

const editor = () => useEditorStore.getState();

function placementOf(image: ReferenceImagePlacement): ReferenceImagePlacement {
  return {
    originXM: image.originXM,
    originYM: image.originYM,
    widthM: image.widthM,
    heightM: image.heightM,
  };
}

/** Lays the fields over the pending draft (or the project's image when there is none). */
function updateDraft(fields: Partial<ReferenceImagePlacement>) {
  const base =
    editor().referenceImageDraft ?? useProjectStore.getState().project?.uiState.referenceImage;
  if (!base) return;
  editor().setReferenceImageDraft({ ...placementOf(base), ...fields });
}

/** The reference image's presses, drags and releases in the select tool. */
export function createReferenceImagePointer(): ImagePointer {
  let drag: ImageDrag | null = null;

  const select = () => {
    editor().setReferenceImageSelected(true);
  };

  return {
    press(image: ReferenceImage, viewport, screen, world) {
      if (!image.visible) return false;
      drag = null;
      const handle = image.locked ? null : hitImageHandle(viewport, screen.x, screen.y, image);
      if (handle) {
        editor().clearReferenceImageDraft();
        select();
        drag = { kind: 'resize', handle, boxAtPress: placementOf(image) };
        return true;
      }
      if (!isPointInImage(world.x, world.y, image)) return false;
      select();
      if (!image.locked) {
        editor().clearReferenceImageDraft();
        drag = {
          kind: 'move',
          start: world,
          originAtPress: { xM: image.originXM, yM: image.originYM },
        };
      }
      return true;
    },

    drag(world, keepAspect) {
      if (drag?.kind === 'resize') {
        const box = resizeReferenceImage(
          drag.handle,
          world.x,
          world.y,
          drag.boxAtPress,
          keepAspect,
        );
        if (box) updateDraft(box);
      } else if (drag?.kind === 'move') {
        updateDraft({
          originXM: drag.originAtPress.xM + world.x - drag.start.x,
          originYM: drag.originAtPress.yM + world.y - drag.start.y,
        });
      }
    },

    release() {
      drag = null;
      const draft = editor().referenceImageDraft;
      if (draft && useProjectStore.getState().project?.uiState.referenceImage)
        commitReferenceImage('reference-image', draft);
      editor().clearReferenceImageDraft();
      editor().markCanvasDirty();
    },

    cancel() {
      drag = null;
      editor().clearReferenceImageDraft();
      editor().markCanvasDirty();
    },

    handleCursor(image, viewport, screen) {
      const handle = hitImageHandle(viewport, screen.x, screen.y, image);
      return handle ? imageHandleCursor(handle) : null;
    },

    contains(image, world) {
      return isPointInImage(world.x, world.y, image);
    },
  };
}
