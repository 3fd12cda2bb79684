import type { ImagePointer } from '../image-pointer';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import type { StartDrag } from './canvas-tool';
import { worldAt } from './scene-points';

/**
 * Offers the press to the reference image when it is visible and lies on the side of the regions
 * asked for; when the image takes it, its move or resize follows the pointer. False when it does not.
 */
export function pressImage(
  imagePointer: ImagePointer | null,
  input: PointerInput,
  scene: InteractionScene,
  layerOnTop: boolean,
  start: StartDrag,
): boolean {
  const image = scene.referenceImage;
  if (!imagePointer || !image?.visible || image.layerOnTop !== layerOnTop) return false;
  if (!imagePointer.press(image, scene.viewport, input, worldAt(scene, input))) return false;
  start({
    onPointerMove: (pointer, now) => imagePointer.drag(worldAt(now, pointer), pointer.shiftKey),
    onPointerUp: () => imagePointer.release(),
    onCancel: () => imagePointer.cancel(),
  });
  return true;
}
