import { useEffect } from 'react';
import { useAppViewStore } from '../stores/app-view-store';
import { FormDialog } from './FormDialog';
import { RenameRegionForm } from './RenameRegionForm';
import { useFirstSelectedRegion } from './selected-region';

export function RenameRegionDialog() {
  const region = useFirstSelectedRegion('rename-region');
  const open = useAppViewStore((state) => state.activeDialog === 'rename-region');
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  // Without its region the dialog shows nothing; left open it would come back with the next selection.
  const orphaned = open && !region;
  useEffect(() => {
    if (orphaned) closeDialog();
  }, [orphaned, closeDialog]);
  if (!region) return null;
  return (
    <FormDialog id="rename-region" title="Rename Region">
      <RenameRegionForm key={region.id} region={region} />
    </FormDialog>
  );
}
