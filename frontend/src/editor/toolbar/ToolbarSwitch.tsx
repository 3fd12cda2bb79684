import { Switch } from '@base-ui/react/switch';
import { switchRootClass, switchThumbClass } from '../../ui/switch-styles';

interface ToolbarSwitchProps {
  id: string;
  label: string;
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
}

export function ToolbarSwitch({ id, label, checked, onCheckedChange }: ToolbarSwitchProps) {
  return (
    <div className="flex items-center gap-1.5">
      <Switch.Root
        id={id}
        nativeButton
        render={<button type="button" />}
        checked={checked}
        onCheckedChange={(value) => onCheckedChange(value)}
        className={switchRootClass}
      >
        <Switch.Thumb className={switchThumbClass} />
      </Switch.Root>
      <label htmlFor={id} className="text-xs select-none">
        {label}
      </label>
    </div>
  );
}
