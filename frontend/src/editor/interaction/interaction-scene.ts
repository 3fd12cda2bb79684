import type { Die, DieRegion, GridDefinition, ReferenceImage } from '../../model/project';
import type { ScreenPoint, Viewport } from '../viewport/viewport';

/** What the pointer handlers see of the die view when an event arrives. */
export interface InteractionScene {
  viewport: Viewport;
  die: Die;
  grid: GridDefinition;
  regions: readonly DieRegion[];
  /** The project's image with any pending move or resize laid over it. */
  referenceImage: ReferenceImage | null;
}

/** A pointer event relative to the canvas, with the window position the context menu opens at. */
export interface PointerInput extends ScreenPoint {
  clientX: number;
  clientY: number;
  button: number;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}
