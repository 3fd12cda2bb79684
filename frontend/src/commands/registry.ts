import { createRegionFromPolygon } from '../operations/regions/create-region-from-polygon';
import {
  clearReferenceImage,
  importReferenceImage,
} from '../editor/reference-image/reference-image-actions';
import { deleteSelectedRegions } from '../operations/regions/delete-selected-regions';
import { createRegionsFromCells } from '../operations/regions/create-regions-from-cells';
import { mergeSelectedRegions } from '../operations/regions/merge-selected-regions';
import { importLeakageTableModel } from '../panels/leakage/import-leakage-table';
import { useAppViewStore, type DialogId } from '../stores/app-view-store';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';
import type { AppCommand } from '../runner/app-command';
import { getCommandContext } from './command-context';
import { fileCommands } from './file-commands';
import {
  duplicateSelectedRegions,
  selectAllUnlockedRegions,
  toggleReferenceImageVisibility,
  toggleSelectedRegionsLock,
  unlockAllRegions,
} from './region-actions';
import { registerCommandLookup, runCommand } from '../runner/run-command';

const maxZoom = 200;
const minZoom = 0.1;
const zoomStep = 1.2;

const editor = () => useEditorStore.getState();
const project = () => useProjectStore.getState().project;
// Only the selected ids that name a region of the project count: after an undo the selection may still
// name regions that are gone, and a command on them would change nothing.
const selectionSize = () => {
  const selected = editor().selectedRegionIds;
  if (selected.size === 0) return 0;
  return project()?.regions.filter((region) => selected.has(region.id)).length ?? 0;
};
const openDialog = (id: DialogId) => useAppViewStore.getState().openDialog(id);
const hasReferenceImage = () => Boolean(project()?.uiState.referenceImage);

function zoomBy(factor: number) {
  const { camera, setCamera } = editor();
  setCamera({ zoom: Math.min(maxZoom, Math.max(minZoom, camera.zoom * factor)) });
}

/** The 50 registry entries, in registry order. */
export function createCommands(): AppCommand[] {
  return [
    ...fileCommands(),
    { id: 'file.exit', label: 'Exit', shortcut: 'Alt+F4', run: () => getCommandContext().close() },
    {
      id: 'edit.undo',
      label: 'Undo',
      shortcut: 'Ctrl+Z',
      enabled: () => useProjectStore.getState().canUndo(),
      run: () => useProjectStore.getState().undo(),
    },
    {
      id: 'edit.redo',
      label: 'Redo',
      shortcut: 'Ctrl+Y',
      enabled: () => useProjectStore.getState().canRedo(),
      run: () => useProjectStore.getState().redo(),
    },
    {
      id: 'edit.delete',
      label: 'Delete',
      shortcut: 'Delete',
      enabled: () => selectionSize() > 0,
      run: deleteSelectedRegions,
    },
    {
      id: 'edit.selectAll',
      label: 'Select All',
      shortcut: 'Ctrl+A',
      run: selectAllUnlockedRegions,
    },
    {
      id: 'edit.toggleLock',
      label: 'Lock',
      shortcut: 'L',
      enabled: () => selectionSize() > 0,
      run: toggleSelectedRegionsLock,
    },
    {
      id: 'edit.unlockAll',
      label: 'Unlock All',
      enabled: () => project()?.regions.some((region) => region.locked) ?? false,
      run: unlockAllRegions,
    },
    {
      id: 'edit.duplicate',
      label: 'Duplicate Region',
      shortcut: 'Ctrl+D',
      enabled: () => selectionSize() > 0,
      run: duplicateSelectedRegions,
    },
    { id: 'view.zoomIn', label: 'Zoom In', shortcut: 'Ctrl+=', run: () => zoomBy(zoomStep) },
    { id: 'view.zoomOut', label: 'Zoom Out', shortcut: 'Ctrl+-', run: () => zoomBy(1 / zoomStep) },
    {
      id: 'view.zoomFit',
      label: 'Fit to Window',
      shortcut: 'F',
      run: () => getCommandContext().fitToWindow(),
    },
    {
      id: 'view.toggleGrid',
      label: 'Show Grid',
      shortcut: 'G',
      run: () => editor().setShowGrid(!editor().showGrid),
    },
    {
      id: 'view.toggleAxes',
      label: 'Show Axes',
      run: () => editor().setShowAxes(!editor().showAxes),
    },
    {
      id: 'view.toggleRulers',
      label: 'Show Rulers',
      shortcut: 'R',
      run: () => editor().setShowRulers(!editor().showRulers),
    },
    {
      id: 'view.toggleLabels',
      label: 'Show Region Labels',
      shortcut: 'T',
      run: () => editor().setShowLabels(!editor().showLabels),
    },
    {
      id: 'view.importReferenceImage',
      label: 'Import Reference Image…',
      run: importReferenceImage,
    },
    {
      id: 'view.clearReferenceImage',
      label: 'Clear Reference Image',
      enabled: hasReferenceImage,
      run: clearReferenceImage,
    },
    {
      id: 'view.toggleReferenceImage',
      label: 'Show Reference Image',
      enabled: hasReferenceImage,
      run: toggleReferenceImageVisibility,
    },
    {
      id: 'view.toggleSidebar',
      label: 'Toggle Sidebar',
      shortcut: 'Ctrl+B',
      run: () => getCommandContext().toggleSidebar(),
    },
    {
      id: 'view.toggleProperties',
      label: 'Toggle Properties Panel',
      shortcut: 'Ctrl+Shift+B',
      run: () => getCommandContext().toggleProperties(),
    },
    { id: 'grid.settings', label: 'Grid Settings…', run: () => openDialog('grid-settings') },
    {
      id: 'grid.toggleSnap',
      label: 'Enable Snap',
      run: () => editor().setSnapEnabled(!editor().snapEnabled),
    },
    {
      id: 'region.createFromCells',
      label: 'Create from Selected Cells',
      shortcut: 'Enter',
      enabled: () => editor().selectedCells.size > 0,
      run: createRegionsFromCells,
    },
    {
      id: 'region.createFromPolygon',
      label: 'Close Polygon and Create Region',
      enabled: () => editor().draftPolygon.length >= 3,
      run: () => createRegionFromPolygon(editor().draftPolygon),
    },
    {
      id: 'region.rename',
      label: 'Rename…',
      enabled: () => selectionSize() === 1,
      run: () => openDialog('rename-region'),
    },
    {
      id: 'region.delete',
      label: 'Delete',
      enabled: () => selectionSize() > 0,
      run: deleteSelectedRegions,
    },
    {
      id: 'region.merge',
      label: 'Merge',
      enabled: () => selectionSize() >= 2,
      run: mergeSelectedRegions,
    },
    {
      id: 'region.split',
      label: 'Split…',
      enabled: () => selectionSize() === 1,
      run: () => openDialog('split-region'),
    },
    {
      id: 'region.duplicate',
      label: 'Duplicate',
      enabled: () => selectionSize() > 0,
      run: () => runCommand('edit.duplicate'),
    },
    {
      id: 'region.editVertices',
      label: 'Edit Vertices',
      enabled: () => selectionSize() === 1,
      run: () => editor().setTool('vertex'),
    },
    {
      id: 'leakage.manage',
      label: 'Model Manager…',
      run: () => useAppViewStore.getState().openLeakageModelDialog(),
    },
    {
      id: 'leakage.newAnalytical',
      label: 'New Analytical Model…',
      run: () => useAppViewStore.getState().openLeakageModelDialog('new'),
    },
    {
      id: 'leakage.newTable',
      label: 'New Table Model…',
      run: () => useAppViewStore.getState().openLeakageModelDialog('new'),
    },
    { id: 'leakage.importCsv', label: 'Import Table from CSV…', run: importLeakageTableModel },
    {
      id: 'export.validate',
      label: 'Run Validation',
      shortcut: 'F5',
      run: async () => {
        await useValidationStore.getState().flush();
      },
    },
    {
      id: 'help.gettingStarted',
      label: 'Getting Started',
      run: () => useAppViewStore.getState().openHelp('getting-started'),
    },
    {
      id: 'help.leakageTheory',
      label: 'Leakage & Power Theory',
      run: () => useAppViewStore.getState().openHelp('leakage-theory'),
    },
    {
      id: 'help.about',
      label: 'About',
      run: () => openDialog('about'),
    },
    {
      id: 'window.minimize',
      label: 'Minimize',
      shortcut: 'Ctrl+M',
      run: () => getCommandContext().minimize(),
    },
    {
      id: 'window.toggleMaximize',
      label: 'Maximize / Restore',
      run: () => getCommandContext().toggleMaximize(),
    },
    {
      id: 'window.close',
      label: 'Close Window',
      shortcut: 'Ctrl+W',
      run: () => getCommandContext().close(),
    },
  ];
}

let commands: AppCommand[] | null = null;

export function getCommands(): AppCommand[] {
  commands ??= createCommands();
  return commands;
}

export function findCommand(id: string): AppCommand | undefined {
  return getCommands().find((command) => command.id === id);
}

registerCommandLookup(findCommand);
