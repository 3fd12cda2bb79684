import type { Point2D } from '../../model/project';
import type { EditorTool } from '../../stores/editor-tools';
import { isPointInPolygon } from '../viewport/point-queries';
import type { ScreenPoint, WorldPoint } from '../viewport/viewport';
import { edgeCursor, hitEdge, hitVertex, singleSelectedRegion } from './hit-tests';
import type { ImagePointer } from './image-pointer';
import type { InteractionScene } from './interaction-scene';
import { edgePickThreshold } from './pick-distances';

export interface CursorState {
  tool: EditorTool;
  isPanning: boolean;
  selectedRegionIds: ReadonlySet<string>;
  referenceImageSelected: boolean;
  /** The dragged edge's end points as they were at the press, during an edge drag. */
  draggedEdge: [Point2D, Point2D] | null;
}

function imageCursor(
  scene: InteractionScene,
  screen: ScreenPoint,
  world: WorldPoint,
  selected: boolean,
  imagePointer: ImagePointer | null,
): string {
  const image = scene.referenceImage;
  if (!imagePointer || !image?.visible) return 'default';
  const inside = imagePointer.contains(image, world);
  if (image.locked) return inside ? 'pointer' : 'default';
  const handle = imagePointer.handleCursor(image, scene.viewport, screen);
  if (handle) return handle;
  if (!inside) return 'default';
  return selected ? 'move' : 'pointer';
}

/** The cursor that announces what a press at this point would do. */
export function canvasCursor(
  state: CursorState,
  scene: InteractionScene,
  screen: ScreenPoint,
  world: WorldPoint,
  imagePointer: ImagePointer | null,
): string {
  if (state.tool !== 'select') {
    return state.tool === 'pan' || state.isPanning ? 'grab' : 'crosshair';
  }
  if (state.draggedEdge) return edgeCursor(...state.draggedEdge);
  const region = singleSelectedRegion(scene.regions, state.selectedRegionIds);
  if (!region || region.locked) {
    return imageCursor(scene, screen, world, state.referenceImageSelected, imagePointer);
  }
  const vertices = region.polygon.vertices;
  if (hitVertex(scene.viewport, screen, vertices) !== null) return 'pointer';
  const edge = hitEdge(
    scene.viewport,
    screen,
    vertices,
    edgePickThreshold(scene.viewport.camera.zoom),
  );
  if (edge !== null) {
    return edgeCursor(vertices[edge] as Point2D, vertices[(edge + 1) % vertices.length] as Point2D);
  }
  return isPointInPolygon(world.x, world.y, vertices) ? 'move' : 'default';
}
