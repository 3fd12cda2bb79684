import { useId } from 'react';
import { fieldClass, fieldLabelClass } from '../../ui/field-styles';

interface LeakageFormFieldProps {
  label: string;
  value: string;
  onChange: (text: string) => void;
  className?: string;
}

/** One labelled text field of the model form: a small label over the field. */
export function LeakageFormField({ label, value, onChange, className }: LeakageFormFieldProps) {
  const id = useId();
  return (
    <div className={`flex flex-col gap-1 ${className ?? ''}`}>
      <label htmlFor={id} className={fieldLabelClass}>
        {label}
      </label>
      <input
        id={id}
        className={fieldClass}
        value={value}
        spellCheck={false}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}
