import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';

export const noProjectReason = 'No project is open';
export const noLeakageModelsMessage = 'Project has no leakage models to export';

/** True when a project is open and the latest validation report, if any, holds no error. */
export function isExportAllowed(): boolean {
  if (!useProjectStore.getState().project) return false;
  const report = useValidationStore.getState().report;
  return report === null || report.errorCount === 0;
}

export function projectHasLeakageModels(): boolean {
  return (useProjectStore.getState().project?.leakageModels.length ?? 0) > 0;
}

/** Why the CSV and ECXML exports are refused, or null when they are not. */
export function exportBlockReason(): string | null {
  if (!useProjectStore.getState().project) return noProjectReason;
  const errors = useValidationStore.getState().report?.errorCount ?? 0;
  return errors > 0 ? `${errors} validation error(s) must be fixed before export` : null;
}

export const canExport = isExportAllowed;

export function canExportLeakageXml(): boolean {
  return projectHasLeakageModels() && isDesktopApp();
}
