import { useId } from 'react';
import { formatMetresAsMm } from '../../lib/number-format';
import { parseMmInput } from '../../lib/number-input';
import { mmToM } from '../../lib/units';
import { fieldClass, fieldLabelClass } from '../field-styles';
import { leaveOnEnter } from '../leave-on-enter';
import { useTypedText } from '../use-typed-text';

interface ImageMmFieldProps {
  label: string;
  valueM: number;
  disabled: boolean;
  /** Only lengths above zero are taken (sizes). */
  positive?: boolean;
  onCommit: (valueM: number) => void;
}

/** A length of the image in millimetres, committed when the field is left with a new number. */
export function ImageMmField({ label, valueM, disabled, positive, onCommit }: ImageMmFieldProps) {
  const id = useId();
  const shown = formatMetresAsMm(valueM);
  const field = useTypedText(shown);
  return (
    <div className="flex flex-col gap-1">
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
          const text = event.target.value;
          field.reset();
          if (text === shown) return;
          const mm = parseMmInput(text);
          if (mm === null || (positive && mm <= 0)) return;
          onCommit(mmToM(mm));
        }}
      />
    </div>
  );
}
