import type { LoadProjectResult } from '../backend/command-map';
import { loadReferenceImage } from '../operations/reference-image/image-cache';
import type { ValidationIssue, ValidationReport } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';

export function reportOfIssues(issues: ValidationIssue[]): ValidationReport {
  const count = (severity: ValidationIssue['severity']) =>
    issues.filter((issue) => issue.severity === severity).length;
  return {
    issues,
    errorCount: count('error'),
    warningCount: count('warning'),
    infoCount: count('info'),
  };
}

/**
 * Installs a loaded project clean with an empty history. Its load findings show as the validation report
 * until the validation that the new project schedules replaces them.
 */
export function applyLoadResult(result: LoadProjectResult, filePath: string | null): void {
  useProjectStore.getState().setProject(result.project, filePath);
  useEditorStore.getState().syncFromUiState(result.project.uiState);
  const sourcePath = result.project.uiState.referenceImage?.sourcePath;
  if (sourcePath === undefined) {
    useEditorStore.getState().markCanvasDirty();
  } else {
    // A picture that cannot be loaded is simply not drawn.
    const redraw = () => useEditorStore.getState().markCanvasDirty();
    loadReferenceImage(sourcePath).then(redraw, redraw);
  }
  if (result.issues.length > 0)
    useValidationStore.getState().setReport(reportOfIssues(result.issues));
}
