import { useEffect } from 'react';
import { setCommandContext } from '../commands/command-context';
import { invokeCommand } from '../backend/invoke-command';
import { GridSettingsDialog } from '../dialogs/GridSettingsDialog';
import { MergeConflictDialog } from '../dialogs/MergeConflictDialog';
import { RenameRegionDialog } from '../dialogs/RenameRegionDialog';
import { SplitRegionDialog } from '../dialogs/SplitRegionDialog';
import { canvasFit } from '../editor/canvas-fit';
import { ExportCsvDialog } from '../dialogs/ExportCsvDialog';
import { NewProjectDialog } from '../dialogs/NewProjectDialog';
import { DieCanvas } from '../editor/DieCanvas';
import { DrawingToolbar } from '../editor/toolbar/DrawingToolbar';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { subscribeValidateOnChange } from '../stores/validation-store';
import { FailureBoundary } from './FailureBoundary';
import { GuardedDialogs, type GuardedDialog } from './GuardedDialogs';
import type { FrameOperations } from './frame-operations';

// The dialogs mounted here, each behind its own failure boundary.
const editorDialogs: readonly GuardedDialog[] = [
  ['The New Project dialog', NewProjectDialog],
  ['The CSV export dialog', ExportCsvDialog],
  ['The Split Region dialog', SplitRegionDialog],
  ['The Rename Region dialog', RenameRegionDialog],
  ['The merge dialog', MergeConflictDialog],
  ['The Grid Settings dialog', GridSettingsDialog],
];

/** Installs the default project unless one was installed while the request was under way. */
function loadDefaultProject() {
  invokeCommand('vorelith_default_project').then(
    (project) => {
      if (useProjectStore.getState().project) return;
      useProjectStore.getState().setProject(project);
      useEditorStore.getState().syncFromUiState(project.uiState);
    },
    // The command wrapper has shown the failure.
    () => undefined,
  );
}

export function EditorView({
  toggleSidebar,
  toggleProperties,
  minimize,
  toggleMaximize,
  close,
}: FrameOperations) {
  const hasProject = useProjectStore((state) => state.project !== null);

  useEffect(loadDefaultProject, []);
  useEffect(subscribeValidateOnChange, []);

  useEffect(() => {
    setCommandContext({
      close,
      minimize,
      toggleMaximize,
      toggleSidebar,
      toggleProperties,
      fitToWindow: () => canvasFit.current?.(),
    });
  }, [close, minimize, toggleMaximize, toggleSidebar, toggleProperties]);

  if (!hasProject) {
    return (
      <div className="text-muted-foreground flex h-full items-center justify-center text-sm">
        Initializing…
      </div>
    );
  }
  return (
    <div aria-label="Canvas" data-testid="canvas-area" className="flex h-full flex-col">
      <FailureBoundary area="The drawing tool bar">
        <DrawingToolbar />
      </FailureBoundary>
      <FailureBoundary area="The die canvas">
        <DieCanvas onFitRef={canvasFit} />
      </FailureBoundary>
      <GuardedDialogs dialogs={editorDialogs} />
    </div>
  );
}
