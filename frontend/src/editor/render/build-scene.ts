import type { RegionMetrics, VorelithProject } from '../../model/project';
import { isValidPolygonCached } from '../../operations/polygon/polygon-validity';
import type { ScreenPoint, Viewport } from '../viewport/viewport';
import type { SceneEditorState } from './layer-inputs';
import type { Scene } from './scene';

export interface SceneSources {
  project: VorelithProject;
  editor: SceneEditorState;
  viewport: Viewport;
  regionMetrics: readonly RegionMetrics[];
  cursorScreen: ScreenPoint | null;
}

/** Takes the scene of one frame from the project, the editor state and the view's own inputs. */
export function buildScene({
  project,
  editor,
  viewport,
  regionMetrics,
  cursorScreen,
}: SceneSources): Scene {
  const editsVertices = editor.tool === 'select' || editor.tool === 'vertex';
  const [onlySelectedId] = editor.selectedRegionIds;
  const editedRegion =
    editsVertices && editor.selectedRegionIds.size === 1
      ? project.regions.find((region) => region.id === onlySelectedId)
      : undefined;
  const editingVertices = editedRegion?.polygon.vertices ?? null;
  const image = project.uiState.referenceImage ?? null;
  return {
    viewport,
    die: project.die,
    grid: project.grid,
    regions: project.regions,
    selectedCells: editor.selectedCells,
    selectedRegionIds: editor.selectedRegionIds,
    draftPolygon: editor.draftPolygon,
    draftValid: editor.draftValid,
    marquee: editor.marquee,
    showGrid: editor.showGrid,
    showAxes: editor.showAxes,
    showRulers: editor.showRulers,
    showLabels: editor.showLabels,
    displayMode: editor.displayMode,
    regionMetrics,
    leakageModels: project.leakageModels,
    discretePalette: editor.discretePalette,
    sequentialPalette: editor.sequentialPalette,
    tool: editor.tool,
    cursorScreen,
    editingVertices,
    editingValid: editingVertices ? isValidPolygonCached(editingVertices) : true,
    selectedVertexIndex: editor.selectedVertexIndex,
    polygonPreviewPoint: editor.polygonPreviewPoint,
    draftRectCorner: editor.draftRectCorner,
    draftRectPreview: editor.draftRectPreview,
    showEdgeMidpoints: editsVertices,
    referenceImage:
      image && editor.referenceImageDraft ? { ...image, ...editor.referenceImageDraft } : image,
    referenceImageSelected: editor.referenceImageSelected,
  };
}
