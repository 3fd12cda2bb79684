import { formatPlainNumber } from '../lib/number-format';
import { parseDecimal } from '../lib/number-input';
import { fieldClass } from './field-styles';
import { leaveOnEnter } from './leave-on-enter';
import { useFocusedText } from './use-focused-text';

interface DecimalInputProps {
  /** null while the selected regions hold different values. */
  value: number | null;
  onCommit: (value: number) => void;
  tip?: string;
  id?: string;
}

/** Texts that are still being typed: nothing is committed for them. */
function isUnfinished(text: string): boolean {
  return ['', '-', '.', '-.'].includes(text) || text.endsWith('.');
}

function finiteNumber(text: string): number | null {
  const value = parseDecimal(text);
  return value !== null && Number.isFinite(value) ? value : null;
}

/** A number field that commits each finished number while the user types. */
export function DecimalInput({ value, onCommit, tip, id }: DecimalInputProps) {
  const field = useFocusedText(value === null ? '—' : formatPlainNumber(value));
  return (
    <input
      id={id}
      title={tip}
      className={fieldClass}
      value={field.text}
      spellCheck={false}
      onFocus={field.onFocus}
      onChange={(event) => {
        const text = event.target.value;
        field.setText(text);
        const trimmed = text.trim();
        const number = isUnfinished(trimmed) ? null : finiteNumber(trimmed);
        if (number !== null) onCommit(number);
      }}
      onKeyDown={leaveOnEnter}
      onBlur={(event) => {
        // Leaving a field that was not typed in changes nothing.
        const number = value === null || !field.edited ? null : finiteNumber(event.target.value);
        if (number !== null) onCommit(number);
        field.onBlur();
      }}
    />
  );
}
