import type { ReferenceImage } from '../../model/project';
import type { ScreenPoint, Viewport, WorldPoint } from '../viewport/viewport';

/**
 * The reference image's own part in the select tool. The canvas decides when the image is offered a
 * press (above or below the regions); the image decides what the press does and follows its drag.
 */
export interface ImagePointer {
  /** Takes a press on a handle or inside the image; false when the press is not the image's. */
  press(image: ReferenceImage, viewport: Viewport, screen: ScreenPoint, world: WorldPoint): boolean;
  /** Follows the pointer during the move or resize the press started; Shift keeps the aspect. */
  drag(world: WorldPoint, keepAspect: boolean): void;
  /** Ends the drag and commits the image's new placement. */
  release(): void;
  /** Ends the drag and drops the pending placement: the image stays where it was. */
  cancel(): void;
  /** The cursor of the handle under the pointer, or null off the handles. */
  handleCursor(image: ReferenceImage, viewport: Viewport, screen: ScreenPoint): string | null;
  contains(image: ReferenceImage, world: WorldPoint): boolean;
}
