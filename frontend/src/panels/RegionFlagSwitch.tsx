import { Switch } from '@base-ui/react/switch';
import { commitRegionProps } from './commit-region-props';

interface RegionFlagSwitchProps {
  flag: 'visible' | 'locked';
  checked: boolean;
  label: string;
}

/** A switch committing one display flag to every selected region. */
export function RegionFlagSwitch({ flag, checked, label }: RegionFlagSwitchProps) {
  return (
    <Switch.Root
      checked={checked}
      aria-label={label}
      onCheckedChange={(value) => commitRegionProps((region) => ({ ...region, [flag]: value }))}
      className="bg-input data-checked:bg-primary relative inline-flex h-4.5 w-8 shrink-0 items-center rounded-full transition-colors"
    >
      <Switch.Thumb className="bg-background block size-3.5 translate-x-0.5 rounded-full shadow transition-transform data-checked:translate-x-4" />
    </Switch.Root>
  );
}
