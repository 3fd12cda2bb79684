import { useId } from 'react';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { leaveOnEnter } from './leave-on-enter';
import { useTypedText } from './use-typed-text';

interface RegionGeometryFieldProps {
  label: string;
  value: string;
  disabled: boolean;
  /** Applies the text when it can; the field then shows the stored value, applied or not. */
  onLeave: (text: string) => void;
}

export function RegionGeometryField({ label, value, disabled, onLeave }: RegionGeometryFieldProps) {
  const id = useId();
  const field = useTypedText(value);
  return (
    <div className="flex min-w-0 flex-col gap-0.5">
      <label htmlFor={id} className={fieldLabelClass}>
        {label}
      </label>
      <input
        id={id}
        className={fieldClass}
        value={field.text}
        disabled={disabled}
        spellCheck={false}
        onChange={(event) => field.setText(event.target.value)}
        onKeyDown={leaveOnEnter}
        onBlur={(event) => {
          if (!field.edited) return;
          onLeave(event.target.value);
          field.reset();
        }}
      />
    </div>
  );
}
