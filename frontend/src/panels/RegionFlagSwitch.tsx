import { Switch } from '@base-ui/react/switch';
import { switchRootClass, switchThumbClass } from '../ui/switch-styles';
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
      className={switchRootClass}
    >
      <Switch.Thumb className={switchThumbClass} />
    </Switch.Root>
  );
}
