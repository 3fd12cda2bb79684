// The shared data model, in SI units (metres, kelvin, watts). Keys match the JSON form exchanged with the back end.

export type GoalMode = 'off' | 'convergence' | 'monitoring';
export type RegionRenderMode = 'filled' | 'wireframe';
export type TempUnit = 'celsius' | 'kelvin';
export type Extrapolation = 'clamp' | 'linear';
export type PowerSplitMode = 'byArea' | 'equal' | 'allToFirst';
export type SplitLineKind = 'horizontal' | 'vertical' | 'gridLine' | 'custom';
export type LineEnding = 'crlf' | 'lf';
export type PolygonsColumnMode = 'vertexCount' | 'ringCount';
export type Severity = 'error' | 'warning' | 'info';

/** A grid cell [i, j]: i counts along x, j along y, both from the die's lower-left cell. */
export type Cell = [number, number];

export interface Point2D {
  xM: number;
  yM: number;
}

export interface Polygon2D {
  vertices: Point2D[];
}

export interface Die {
  name: string;
  lengthXM: number;
  widthYM: number;
  thicknessZM: number;
  originXM: number;
  originYM: number;
}

export interface GridDefinition {
  longestEdgeCount: number;
  nx: number;
  ny: number;
  cellSizeXM: number;
  cellSizeYM: number;
  snapEnabled: boolean;
}

export interface DieRegion {
  id: string;
  name: string;
  polygon: Polygon2D;
  dynamicPowerW: number;
  deratingFactor: number;
  leakageModelId: string | null;
  leakagePowerAtT0OverrideW: number | null;
  priority: number;
  goalMode: GoalMode;
  averageTemperatureGoalK: number | null;
  maximumTemperatureGoalK: number | null;
  color: string;
  renderMode: RegionRenderMode;
  visible: boolean;
  locked: boolean;
  sourceCells: Cell[] | null;
}

export interface AnalyticalLeakageModel {
  type: 'analytical';
  id: string;
  name: string;
  referenceTemperatureK: number;
  referencePowerW: number;
  exponentN: number;
  gammaPerK: number;
  criticalTemperatureK: number;
}

export interface LeakagePoint {
  temperatureK: number;
  multiplier: number;
}

export interface TableLeakageModel {
  type: 'table';
  id: string;
  name: string;
  referenceTemperatureK: number;
  referencePowerW: number;
  points: LeakagePoint[];
  extrapolation: Extrapolation;
  criticalTemperatureK: number;
}

export type LeakageModel = AnalyticalLeakageModel | TableLeakageModel;

export interface Camera {
  panX: number;
  panY: number;
  zoom: number;
}

export interface ReferenceImage {
  /** Left out of the JSON form when absent. */
  sourcePath?: string;
  fileName: string | null;
  originXM: number;
  originYM: number;
  widthM: number;
  heightM: number;
  opacity: number;
  visible: boolean;
  locked: boolean;
  layerOnTop: boolean;
}

export interface UiState {
  camera: Camera;
  selectedRegionIds: string[];
  selectedCells: Cell[];
  previewTemperatureK: number;
  showGrid: boolean;
  showAxes: boolean;
  showRegionLabels: boolean;
  activeTool: string;
  referenceImage?: ReferenceImage | null;
}

export interface VorelithProject {
  schemaVersion: string;
  projectName: string;
  die: Die;
  grid: GridDefinition;
  leakageModels: LeakageModel[];
  regions: DieRegion[];
  uiState: UiState;
}

export interface ExportOptions {
  vertexFlag?: string;
  polygonsColumn?: PolygonsColumnMode;
  lineEnding?: LineEnding;
  includeHeader?: boolean;
  temperatureUnit?: TempUnit;
  verifyRoundtrip?: boolean;
}

export interface SplitLine {
  kind: SplitLineKind;
  positionM: number | null;
  gridIndex: number | null;
  start: Point2D | null;
  end: Point2D | null;
}

/** Outlines built from grid cells: outer outlines counter-clockwise, enclosed gaps clockwise. */
export interface PolygonSet {
  outer: Polygon2D[];
  holes: Polygon2D[];
}

export interface CoverageResult {
  coveredCells: number;
  totalCells: number;
  multiplyCoveredCells: number;
  coverageFraction: number | null;
}

// The back end writes a number that is not finite (a power that overflowed) as null.
export interface RegionMetrics {
  regionId: string;
  areaM2: number | null;
  effectiveDynamicPowerW: number | null;
  leakagePowerW: number | null;
  totalPowerW: number | null;
  powerDensityWPerM2: number | null;
}

export interface MetricsResult {
  regions: RegionMetrics[];
  totalDynamicPowerW: number | null;
  totalLeakagePowerW: number | null;
  totalPowerW: number | null;
  coverage: CoverageResult;
}

export interface LeakageEvalPoint {
  tC: number;
  pW: number;
  extrapolated: boolean;
}

export interface QuickFix {
  action: string;
  label: string;
}

export interface ValidationIssue {
  code: string;
  severity: Severity;
  message: string;
  regionId: string | null;
  modelId: string | null;
  location: Point2D | null;
  quickFix: QuickFix | null;
}

export interface ValidationReport {
  issues: ValidationIssue[];
  errorCount: number;
  warningCount: number;
  infoCount: number;
}

export interface AutosaveStatus {
  autosavePath: string;
  shouldRecover: boolean;
}

export type AppErrorKind = 'geometry' | 'export' | 'io' | 'format' | 'invalidInput';

export interface AppError {
  kind: AppErrorKind;
  message: string;
}
