import { formatPlainNumber } from '../lib/number-format';
import { parseTypedNumber } from '../lib/number-input';
import { fieldClass } from '../ui/field-styles';
import { notANumberMessage } from './field-refusals';
import { leaveOnEnter } from '../ui/leave-on-enter';
import { useEditTakeBack } from './use-edit-take-back';
import { useFocusedText } from './use-focused-text';

interface DecimalInputProps {
  /** null while the selected regions hold different values. */
  value: number | null;
  onCommit: (value: number) => void;
  /** The field's name in the message that refuses a text. */
  label: string;
  tip?: string;
  id?: string;
}

/** Texts that are still being typed: nothing is committed for them. */
function isUnfinished(text: string): boolean {
  const pointed = text.replaceAll(',', '.');
  return ['', '-', '.', '-.'].includes(pointed) || pointed.endsWith('.');
}

/**
 * A number field that commits each finished number while the user types. Left with a text that is no
 * number, it takes back what the edit committed and shows the stored value again.
 */
export function DecimalInput({ value, onCommit, label, tip, id }: DecimalInputProps) {
  const field = useFocusedText(value === null ? '—' : formatPlainNumber(value));
  const edit = useEditTakeBack();
  return (
    <input
      id={id}
      title={tip}
      className={fieldClass}
      value={field.text}
      spellCheck={false}
      onFocus={() => {
        field.onFocus();
        edit.begin();
      }}
      onChange={(event) => {
        const text = event.target.value;
        field.setText(text);
        const trimmed = text.trim();
        const number = isUnfinished(trimmed) ? null : parseTypedNumber(trimmed);
        if (number !== null) onCommit(number);
      }}
      onKeyDown={leaveOnEnter}
      onBlur={(event) => {
        // Leaving a field that was not typed in changes nothing.
        const number = field.edited ? parseTypedNumber(event.target.value) : null;
        if (field.edited && number === null) edit.refuse(notANumberMessage(label));
        else edit.end();
        if (number !== null && value !== null) onCommit(number);
        field.onBlur();
      }}
    />
  );
}
