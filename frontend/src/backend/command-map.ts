import type {
  AutosaveStatus,
  Cell,
  CoverageResult,
  Die,
  DieRegion,
  ExportOptions,
  GridDefinition,
  LeakageEvalPoint,
  LeakageModel,
  LeakagePoint,
  MetricsResult,
  Point2D,
  Polygon2D,
  PolygonSet,
  PowerSplitMode,
  SplitLine,
  TempUnit,
  ValidationIssue,
  ValidationReport,
  VorelithProject,
} from '../model/project';
import type { WrittenArgs } from '../shell';

export interface CsvExportResult {
  regionCount: number;
  vertexColumns: number;
  bytesWritten: number;
  filePath: string;
}

export interface EcxmlExportResult {
  regionCount: number;
  bytesWritten: number;
  filePath: string;
  warnings: string[];
}

export interface LeakageXmlExportResult {
  modelCount: number;
  bytesWritten: number;
  filePath: string;
  warnings: string[];
}

export interface CsvImportResult {
  regionCount: number;
  regions: DieRegion[];
  warnings: string[];
}

export interface CsvProjectImportResult {
  project: VorelithProject;
  regionCount: number;
  warnings: string[];
}

export interface LoadProjectResult {
  project: VorelithProject;
  issues: ValidationIssue[];
}

type ProjectAt = { project: VorelithProject; path: string };
type FileAt = { path: string };

/** Every command of the back end: its arguments (undefined: called by name alone) and its answer. */
export interface CommandMap {
  vorelith_write_file_bytes: {
    args: { path: string; bytes: number[] } | WrittenArgs;
    result: null;
  };
  vorelith_default_project: { args: undefined; result: VorelithProject };
  vorelith_simplify_polygon: { args: { p: { vertices: readonly Point2D[] } }; result: Polygon2D };
  vorelith_export_csv: {
    args: ProjectAt & { options: ExportOptions };
    result: CsvExportResult;
  };
  vorelith_export_ecxml: { args: ProjectAt; result: EcxmlExportResult };
  vorelith_export_leakage_xml: { args: ProjectAt; result: LeakageXmlExportResult };
  vorelith_import_csv: { args: ProjectAt; result: CsvImportResult };
  vorelith_import_csv_project: { args: FileAt; result: CsvProjectImportResult };
  vorelith_eval_leakage: {
    args: { model: LeakageModel; temperaturesC: number[] };
    result: LeakageEvalPoint[];
  };
  vorelith_import_leakage_table: { args: FileAt & { unit: TempUnit }; result: LeakagePoint[] };
  vorelith_compute_grid: {
    args: { lengthXMm: number; widthYMm: number; longestEdgeCount: number };
    result: GridDefinition;
  };
  vorelith_cells_to_polygons: {
    args: { grid: GridDefinition; die: Die; cells: Cell[] };
    result: PolygonSet;
  };
  vorelith_validate: { args: { project: VorelithProject }; result: ValidationReport };
  vorelith_coverage: { args: { project: VorelithProject }; result: CoverageResult };
  vorelith_metrics: {
    args: { project: VorelithProject; previewTemperatureC: number };
    result: MetricsResult;
  };
  vorelith_save_project: { args: ProjectAt; result: null };
  vorelith_load_project: { args: FileAt; result: LoadProjectResult };
  vorelith_check_autosave: { args: FileAt; result: AutosaveStatus | null };
  vorelith_read_image_file: { args: FileAt; result: FileAt };
  vorelith_read_image_bytes: { args: FileAt; result: number[] };
  vorelith_split_region: {
    args: { region: DieRegion; line: SplitLine; mode: PowerSplitMode };
    result: DieRegion[];
  };
  vorelith_merge_regions: {
    args: { grid: GridDefinition; die: Die; regions: DieRegion[] };
    result: DieRegion;
  };
}

export type CommandName = keyof CommandMap;
export type ArgsOf<K extends CommandName> = CommandMap[K]['args'];
export type ResultOf<K extends CommandName> = CommandMap[K]['result'];
