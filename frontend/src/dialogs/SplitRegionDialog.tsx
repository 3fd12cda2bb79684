import { FormDialog } from './FormDialog';
import { SplitRegionForm } from './SplitRegionForm';
import { useFirstSelectedRegion } from './selected-region';

export function SplitRegionDialog() {
  const region = useFirstSelectedRegion('split-region');
  return (
    <FormDialog id="split-region" title={`Split Region — ${region?.name ?? ''}`}>
      <SplitRegionForm key={region?.id} region={region} />
    </FormDialog>
  );
}
