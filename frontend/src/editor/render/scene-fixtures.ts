// Small scenes for renderer tests: a 10 mm die seen at 10 px per millimetre.
import type { Die, DieRegion, GridDefinition, Point2D } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import type { Scene } from './scene';

export const testColors: CanvasColors = {
  background: '#101010',
  foreground: '#f0f0f0',
  border: '#333333',
  mutedForeground: '#999999',
  primary: '#2563eb',
  destructive: '#dc2626',
  isDark: false,
};

export const testDie: Die = {
  name: 'Die',
  lengthXM: 0.01,
  widthYM: 0.01,
  thicknessZM: 0.0008,
  originXM: 0,
  originYM: 0,
};

export const testGrid: GridDefinition = {
  longestEdgeCount: 10,
  nx: 10,
  ny: 10,
  cellSizeXM: 0.001,
  cellSizeYM: 0.001,
  snapEnabled: true,
};

/** 10 000 px per metre; the die's lower-left corner at screen (0, 100). */
export const testViewport: Viewport = {
  canvasWidth: 100,
  canvasHeight: 100,
  basePixelsPerMeter: 10_000,
  camera: { x: 0, y: 0, zoom: 1 },
};

/** The rectangle between two corners given in millimetres. */
export function mmRect(x0: number, y0: number, x1: number, y1: number): Point2D[] {
  return [
    { xM: x0 / 1000, yM: y0 / 1000 },
    { xM: x1 / 1000, yM: y0 / 1000 },
    { xM: x1 / 1000, yM: y1 / 1000 },
    { xM: x0 / 1000, yM: y1 / 1000 },
  ];
}

export function testRegion(overrides: Partial<DieRegion> & { id: string }): DieRegion {
  return {
    name: overrides.id,
    polygon: { vertices: mmRect(0, 0, 5, 5) },
    dynamicPowerW: 1,
    deratingFactor: 1,
    leakageModelId: null,
    leakagePowerAtT0OverrideW: null,
    priority: 1,
    goalMode: 'off',
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: '#4285F4',
    renderMode: 'filled',
    visible: true,
    locked: false,
    sourceCells: null,
    ...overrides,
  };
}

export function testScene(overrides: Partial<Scene> = {}): Scene {
  return {
    viewport: testViewport,
    die: testDie,
    grid: testGrid,
    regions: [],
    selectedCells: new Set(),
    selectedRegionIds: new Set(),
    draftPolygon: [],
    draftValid: true,
    marquee: null,
    showGrid: false,
    showAxes: false,
    showRulers: false,
    showLabels: false,
    displayMode: 'default',
    regionMetrics: [],
    leakageModels: [],
    discretePalette: 'google',
    sequentialPalette: 'red',
    tool: 'select',
    cursorScreen: null,
    editingVertices: null,
    editingValid: true,
    selectedVertexIndex: null,
    polygonPreviewPoint: null,
    draftRectCorner: null,
    draftRectPreview: null,
    showEdgeMidpoints: false,
    referenceImage: null,
    referenceImageSelected: false,
    ...overrides,
  };
}
