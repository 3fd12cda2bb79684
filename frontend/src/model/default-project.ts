import type { VorelithProject } from './project';

/** The back end's default project, answered by the page itself outside the desktop shell. */
export function fallbackDefaultProject(): VorelithProject {
  return {
    schemaVersion: '1.0',
    projectName: 'Untitled',
    die: {
      name: 'Die',
      lengthXM: 0.0425,
      widthYM: 0.0425,
      thicknessZM: 0.0008,
      originXM: 0,
      originYM: 0,
    },
    grid: {
      longestEdgeCount: 10,
      nx: 10,
      ny: 10,
      cellSizeXM: 0.00425,
      cellSizeYM: 0.00425,
      snapEnabled: true,
    },
    leakageModels: [],
    regions: [],
    uiState: {
      camera: { panX: 0, panY: 0, zoom: 1 },
      selectedRegionIds: [],
      selectedCells: [],
      previewTemperatureK: 358.15,
      showGrid: true,
      showAxes: true,
      showRegionLabels: true,
      activeTool: 'select',
      referenceImage: null,
    },
  };
}
