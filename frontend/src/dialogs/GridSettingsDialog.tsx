import { useProjectStore } from '../stores/project-store';
import { FormDialog } from './FormDialog';
import { GridSettingsForm } from './GridSettingsForm';

export function GridSettingsDialog() {
  const grid = useProjectStore((state) => state.project?.grid);
  return (
    <FormDialog id="grid-settings" title="Grid Settings">
      {grid && <GridSettingsForm key={grid.longestEdgeCount} grid={grid} />}
    </FormDialog>
  );
}
