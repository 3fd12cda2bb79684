import { create } from 'zustand';
import { clampPowerPreviewFactor } from '../lib/power-preview';
import {
  defaultDiscretePalette,
  paletteColor,
  type DiscretePaletteKey,
  type SequentialPaletteKey,
} from '../lib/palettes';
import { celsiusToKelvin, kelvinToCelsius } from '../lib/units';
import type { DisplayMode } from '../model/display-mode';
import type { Cell, Point2D, UiState } from '../model/project';
import { cellKey, normalizeTool, parseCellKey, type EditorTool } from './editor-tools';
import { useProjectStore } from './project-store';

export interface EditorCamera {
  x: number;
  y: number;
  zoom: number;
}

export interface Marquee {
  x: number;
  y: number;
  width: number;
  height: number;
  mode: 'window' | 'crossing';
}

export interface CanvasContextMenu {
  kind: 'region' | 'canvas' | 'vertex' | 'edge';
  x: number;
  y: number;
  regionIds?: string[];
  regionId?: string;
  vertexIndex?: number;
  edgeIndex?: number;
  point?: Point2D;
}

export interface ReferenceImagePlacement {
  originXM: number;
  originYM: number;
  widthM: number;
  heightM: number;
}

interface EditorFields {
  tool: EditorTool;
  camera: EditorCamera;
  selectedCells: Set<string>;
  selectedRegionIds: Set<string>;
  referenceImageSelected: boolean;
  draftPolygon: Point2D[];
  draftValid: boolean;
  marquee: Marquee | null;
  previewTemperatureC: number;
  powerPreviewFactor: number;
  snapEnabled: boolean;
  orthoEnabled: boolean;
  showGrid: boolean;
  showAxes: boolean;
  showRulers: boolean;
  showLabels: boolean;
  displayMode: DisplayMode;
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
  cursorWorldMm: { x: number; y: number } | null;
  isPanning: boolean;
  selectedVertexIndex: number | null;
  polygonPreviewPoint: Point2D | null;
  draftRectCorner: Point2D | null;
  draftRectPreview: Point2D | null;
  canvasContextMenu: CanvasContextMenu | null;
  dirtyCanvas: boolean;
  referenceImageDraft: ReferenceImagePlacement | null;
}

interface EditorActions {
  setTool: (name: string) => void;
  setCamera: (camera: Partial<EditorCamera>) => void;
  setSelectedCells: (keys: Set<string>) => void;
  setSelectedRegionIds: (ids: Set<string>) => void;
  setReferenceImageSelected: (selected: boolean) => void;
  addSelectedCell: (key: string) => void;
  removeSelectedCell: (key: string) => void;
  clearSelection: () => void;
  setDraftPolygon: (points: Point2D[]) => void;
  setDraftValid: (valid: boolean) => void;
  setMarquee: (marquee: Marquee | null) => void;
  setPreviewTemperatureC: (celsius: number) => void;
  setPowerPreviewFactor: (factor: number) => void;
  setSnapEnabled: (enabled: boolean) => void;
  setOrthoEnabled: (enabled: boolean) => void;
  setShowGrid: (show: boolean) => void;
  setShowAxes: (show: boolean) => void;
  setShowRulers: (show: boolean) => void;
  setShowLabels: (show: boolean) => void;
  setDisplayMode: (mode: DisplayMode) => void;
  setDiscretePalette: (key: DiscretePaletteKey) => void;
  setSequentialPalette: (key: SequentialPaletteKey) => void;
  setCursorWorldMm: (position: { x: number; y: number } | null) => void;
  setIsPanning: (panning: boolean) => void;
  setSelectedVertexIndex: (index: number | null) => void;
  setPolygonPreviewPoint: (point: Point2D | null) => void;
  setDraftRectCorner: (point: Point2D | null) => void;
  setDraftRectPreview: (point: Point2D | null) => void;
  clearDraftRect: () => void;
  openCanvasContextMenu: (menu: CanvasContextMenu) => void;
  closeCanvasContextMenu: () => void;
  markCanvasDirty: () => void;
  clearCanvasDirty: () => void;
  setReferenceImageDraft: (placement: ReferenceImagePlacement) => void;
  clearReferenceImageDraft: () => void;
  syncFromUiState: (ui: UiState) => void;
  syncToUiState: () => Omit<UiState, 'referenceImage'>;
}

export type EditorState = EditorFields & EditorActions;

export function initialEditorFields(): EditorFields {
  return {
    tool: 'select',
    camera: { x: 0, y: 0, zoom: 1 },
    selectedCells: new Set(),
    selectedRegionIds: new Set(),
    referenceImageSelected: false,
    draftPolygon: [],
    draftValid: true,
    marquee: null,
    previewTemperatureC: 85,
    powerPreviewFactor: 1,
    snapEnabled: true,
    orthoEnabled: true,
    showGrid: true,
    showAxes: true,
    showRulers: false,
    showLabels: true,
    displayMode: 'default',
    discretePalette: defaultDiscretePalette,
    sequentialPalette: 'red',
    cursorWorldMm: null,
    isPanning: false,
    selectedVertexIndex: null,
    polygonPreviewPoint: null,
    draftRectCorner: null,
    draftRectPreview: null,
    canvasContextMenu: null,
    dirtyCanvas: true,
    referenceImageDraft: null,
  };
}

/** Recolours the regions that still wear the old palette's colour for their position. */
function recolorRegions(oldKey: DiscretePaletteKey, newKey: DiscretePaletteKey) {
  const { project, commit } = useProjectStore.getState();
  if (!project) return;
  commit('sync-region-colors', (draft) => {
    draft.regions = draft.regions.map((region, index) =>
      region.color.toLowerCase() === paletteColor(oldKey, index).toLowerCase()
        ? { ...region, color: paletteColor(newKey, index) }
        : region,
    );
    return draft;
  });
}

export const useEditorStore = create<EditorState>()((set, get) => ({
  ...initialEditorFields(),

  setTool: (name) => {
    const tool = normalizeTool(name);
    set(
      tool === 'rectangle'
        ? { tool, canvasContextMenu: null, dirtyCanvas: true }
        : {
            tool,
            canvasContextMenu: null,
            draftRectCorner: null,
            draftRectPreview: null,
            dirtyCanvas: true,
          },
    );
  },
  setCamera: (camera) => set({ camera: { ...get().camera, ...camera }, dirtyCanvas: true }),
  setSelectedCells: (keys) => set({ selectedCells: new Set(keys), dirtyCanvas: true }),
  setSelectedRegionIds: (ids) =>
    set({
      selectedRegionIds: new Set(ids),
      selectedVertexIndex: null,
      ...(ids.size > 0 ? { referenceImageSelected: false } : {}),
      dirtyCanvas: true,
    }),
  setReferenceImageSelected: (selected) =>
    set({
      referenceImageSelected: selected,
      ...(selected ? { selectedRegionIds: new Set<string>(), selectedVertexIndex: null } : {}),
      dirtyCanvas: true,
    }),
  addSelectedCell: (key) =>
    set({ selectedCells: new Set(get().selectedCells).add(key), dirtyCanvas: true }),
  removeSelectedCell: (key) => {
    const selectedCells = new Set(get().selectedCells);
    selectedCells.delete(key);
    set({ selectedCells, dirtyCanvas: true });
  },
  clearSelection: () =>
    set({
      selectedCells: new Set(),
      selectedRegionIds: new Set(),
      referenceImageSelected: false,
      draftPolygon: [],
      draftRectCorner: null,
      draftRectPreview: null,
      marquee: null,
      dirtyCanvas: true,
    }),
  setDraftPolygon: (points) => set({ draftPolygon: points, dirtyCanvas: true }),
  setDraftValid: (valid) => set({ draftValid: valid, dirtyCanvas: true }),
  setMarquee: (marquee) => set({ marquee, dirtyCanvas: true }),
  setPreviewTemperatureC: (celsius) => set({ previewTemperatureC: celsius }),
  setPowerPreviewFactor: (factor) => set({ powerPreviewFactor: clampPowerPreviewFactor(factor) }),
  setSnapEnabled: (enabled) => set({ snapEnabled: enabled }),
  setOrthoEnabled: (enabled) => set({ orthoEnabled: enabled }),
  setShowGrid: (show) => set({ showGrid: show, dirtyCanvas: true }),
  setShowAxes: (show) => set({ showAxes: show, dirtyCanvas: true }),
  setShowRulers: (show) => set({ showRulers: show, dirtyCanvas: true }),
  setShowLabels: (show) => set({ showLabels: show, dirtyCanvas: true }),
  setDisplayMode: (mode) => set({ displayMode: mode, dirtyCanvas: true }),
  setDiscretePalette: (key) => {
    const oldKey = get().discretePalette;
    set({ discretePalette: key, dirtyCanvas: true });
    if (key !== oldKey) recolorRegions(oldKey, key);
  },
  setSequentialPalette: (key) => set({ sequentialPalette: key, dirtyCanvas: true }),
  setCursorWorldMm: (position) => set({ cursorWorldMm: position }),
  setIsPanning: (panning) => set({ isPanning: panning }),
  setSelectedVertexIndex: (index) => set({ selectedVertexIndex: index, dirtyCanvas: true }),
  setPolygonPreviewPoint: (point) => set({ polygonPreviewPoint: point, dirtyCanvas: true }),
  setDraftRectCorner: (point) => set({ draftRectCorner: point, dirtyCanvas: true }),
  setDraftRectPreview: (point) => set({ draftRectPreview: point, dirtyCanvas: true }),
  clearDraftRect: () => set({ draftRectCorner: null, draftRectPreview: null, dirtyCanvas: true }),
  openCanvasContextMenu: (menu) => set({ canvasContextMenu: menu }),
  closeCanvasContextMenu: () => set({ canvasContextMenu: null }),
  markCanvasDirty: () => set({ dirtyCanvas: true }),
  clearCanvasDirty: () => set({ dirtyCanvas: false }),
  setReferenceImageDraft: (placement) => set({ referenceImageDraft: placement, dirtyCanvas: true }),
  clearReferenceImageDraft: () => set({ referenceImageDraft: null }),

  syncFromUiState: (ui) =>
    set({
      referenceImageDraft: null,
      camera: { x: ui.camera.panX, y: ui.camera.panY, zoom: ui.camera.zoom },
      previewTemperatureC: kelvinToCelsius(ui.previewTemperatureK),
      showGrid: ui.showGrid,
      showAxes: ui.showAxes,
      showLabels: ui.showRegionLabels,
      tool: normalizeTool(ui.activeTool),
      selectedRegionIds: new Set(ui.selectedRegionIds),
      selectedCells: new Set(ui.selectedCells.map(([i, j]) => cellKey(i, j))),
    }),

  syncToUiState: () => {
    const state = get();
    return {
      camera: { panX: state.camera.x, panY: state.camera.y, zoom: state.camera.zoom },
      selectedRegionIds: [...state.selectedRegionIds],
      selectedCells: [...state.selectedCells]
        .map(parseCellKey)
        .filter((cell): cell is Cell => cell !== null),
      previewTemperatureK: celsiusToKelvin(state.previewTemperatureC),
      showGrid: state.showGrid,
      showAxes: state.showAxes,
      showRegionLabels: state.showLabels,
      activeTool: state.tool,
    };
  },
}));
