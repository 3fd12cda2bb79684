import { useId } from 'react';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';

interface DieSettingsFieldProps {
  label: string;
  value: string;
  onChange: (text: string) => void;
  onLeave?: (text: string) => void;
}

export function DieSettingsField({ label, value, onChange, onLeave }: DieSettingsFieldProps) {
  const id = useId();
  return (
    <div className="grid grid-cols-[6.5rem_1fr] items-center gap-2">
      <label htmlFor={id} className={fieldLabelClass}>
        {label}
      </label>
      <input
        id={id}
        className={fieldClass}
        value={value}
        spellCheck={false}
        onChange={(event) => onChange(event.target.value)}
        onBlur={(event) => onLeave?.(event.target.value)}
      />
    </div>
  );
}
