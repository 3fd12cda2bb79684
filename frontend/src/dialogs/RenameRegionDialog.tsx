import { FormDialog } from './FormDialog';
import { RenameRegionForm } from './RenameRegionForm';
import { useFirstSelectedRegion } from './selected-region';

export function RenameRegionDialog() {
  const region = useFirstSelectedRegion();
  if (!region) return null;
  return (
    <FormDialog id="rename-region" title="Rename Region">
      <RenameRegionForm key={region.id} region={region} />
    </FormDialog>
  );
}
