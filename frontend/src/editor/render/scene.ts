import type { DiscretePaletteKey, SequentialPaletteKey } from '../../lib/palettes';
import type { DisplayMode } from '../../model/display-mode';
import type {
  Die,
  DieRegion,
  GridDefinition,
  LeakageModel,
  Point2D,
  ReferenceImage,
  RegionMetrics,
} from '../../model/project';
import type { Marquee } from '../../stores/editor-store';
import type { EditorTool } from '../../stores/editor-tools';
import type { ScreenPoint, Viewport } from '../viewport/viewport';

/** Everything one frame of the die view is drawn from. */
export interface Scene {
  viewport: Viewport;
  die: Die;
  grid: GridDefinition;
  regions: readonly DieRegion[];
  selectedCells: ReadonlySet<string>;
  selectedRegionIds: ReadonlySet<string>;
  draftPolygon: readonly Point2D[];
  draftValid: boolean;
  marquee: Marquee | null;
  showGrid: boolean;
  showAxes: boolean;
  showRulers: boolean;
  showLabels: boolean;
  displayMode: DisplayMode;
  /** Empty while there are no metrics. */
  regionMetrics: readonly RegionMetrics[];
  leakageModels: readonly LeakageModel[];
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
  tool: EditorTool;
  /** The last pointer position over the canvas. */
  cursorScreen: ScreenPoint | null;
  /** The vertices of the one selected region while the select or vertex tool is active. */
  editingVertices: readonly Point2D[] | null;
  editingValid: boolean;
  selectedVertexIndex: number | null;
  polygonPreviewPoint: Point2D | null;
  draftRectCorner: Point2D | null;
  draftRectPreview: Point2D | null;
  showEdgeMidpoints: boolean;
  /** The project's image with the pending move or resize laid over it. */
  referenceImage: ReferenceImage | null;
  referenceImageSelected: boolean;
}

/** Draws the reference image; supplied by the reference-image module. */
export type ReferenceImagePainter = (
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  image: ReferenceImage,
  selected: boolean,
) => void;
