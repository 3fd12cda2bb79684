import { useId, type FocusEvent } from 'react';
import { fieldClass, fieldLabelClass } from './field-styles';
import { leaveOnEnter } from './leave-on-enter';
import { useTypedText } from './use-typed-text';

const layoutClasses = {
  /** The label in a fixed column left of the field. */
  beside: 'grid grid-cols-[6.5rem_1fr] items-center gap-2',
  /** A small label over the field. */
  above: 'flex min-w-0 flex-col gap-0.5',
};

/** The caller keeps the text: every keystroke goes to `onChange`; `onLeave` hears the text left. */
interface CallerText {
  value: string;
  onChange: (text: string) => void;
  onLeave?: (text: string) => void;
}

/**
 * The field keeps what is typed over the stored `value` and hands it to `onCommit` when it is left
 * edited; it then shows the stored value, applied or not. With `enterLeaves`, Enter leaves the field.
 */
interface CommittedText {
  value: string;
  onCommit: (text: string) => void;
  enterLeaves?: boolean;
}

type LabelledFieldProps = (CallerText | CommittedText) & {
  label: string;
  layout: keyof typeof layoutClasses;
  disabled?: boolean;
  className?: string;
};

/** A text field with its label. */
export function LabelledField(props: LabelledFieldProps) {
  const { label, layout, disabled, className } = props;
  const id = useId();
  const typed = useTypedText(props.value);
  const committed = 'onCommit' in props;
  const text = committed ? typed.text : props.value;
  const change = committed ? typed.setText : props.onChange;
  const leave = (event: FocusEvent<HTMLInputElement>) => {
    if (!committed) return props.onLeave?.(event.target.value);
    if (!typed.edited) return;
    props.onCommit(event.target.value);
    typed.reset();
  };
  return (
    <div className={className ? `${layoutClasses[layout]} ${className}` : layoutClasses[layout]}>
      <label htmlFor={id} className={fieldLabelClass}>
        {label}
      </label>
      <input
        id={id}
        className={fieldClass}
        value={text}
        disabled={disabled}
        spellCheck={false}
        onChange={(event) => change(event.target.value)}
        onKeyDown={committed && props.enterLeaves ? leaveOnEnter : undefined}
        onBlur={leave}
      />
    </div>
  );
}
