import { useState } from 'react';
import type { DieRegion } from '../model/project';
import { useAppViewStore, type DialogId } from '../stores/app-view-store';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';

/**
 * The first region of the project, in project order, whose id is selected, followed while the dialog
 * is open; a closed dialog keeps the one it showed last, so that commits do not draw it.
 */
export function useFirstSelectedRegion(dialog: DialogId): DieRegion | undefined {
  const open = useAppViewStore((state) => state.activeDialog === dialog);
  const selected = useEditorStore((state) => state.selectedRegionIds);
  const current = useProjectStore((state) =>
    open ? state.project?.regions.find((r) => selected.has(r.id)) : undefined,
  );
  const [shown, setShown] = useState(current);
  if (open && current !== shown) setShown(current);
  return open ? current : shown;
}
