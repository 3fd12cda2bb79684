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
  // A closed dialog follows no selection, so that a new selection does not draw it.
  const selected = useEditorStore((state) => (open ? state.selectedRegionIds : null));
  const current = useProjectStore((state) =>
    selected ? state.project?.regions.find((r) => selected.has(r.id)) : undefined,
  );
  const [shown, setShown] = useState(current);
  if (open && current !== shown) setShown(current);
  return open ? current : shown;
}
