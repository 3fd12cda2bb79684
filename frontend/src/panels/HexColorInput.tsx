import { cn } from '../lib/cn';
import { normalizeHexColor, regionDisplayColor } from '../lib/hex-color';
import { fieldClass } from '../ui/field-styles';
import { leaveOnEnter } from '../ui/leave-on-enter';
import { useTypedText } from '../ui/use-typed-text';

interface HexColorInputProps {
  color: string;
  onChange: (color: string) => void;
}

/** A swatch opening the system colour picker and the colour's text, committed when left. */
export function HexColorInput({ color, onChange }: HexColorInputProps) {
  const field = useTypedText(color);
  const swatch = normalizeHexColor(field.text) ?? regionDisplayColor(color);
  return (
    <div className="flex min-w-0 flex-1 items-center gap-1.5">
      <input
        type="color"
        aria-label="Pick colour"
        className="border-border size-6 shrink-0 cursor-pointer rounded-md border bg-transparent p-0.5"
        value={swatch.toLowerCase()}
        onChange={(event) => onChange(event.target.value.toUpperCase())}
      />
      <input
        aria-label="Colour"
        // Narrow padding: the seven characters of a colour fit the panel at its smallest.
        className={cn(fieldClass, 'px-1.5 font-mono')}
        value={field.text}
        spellCheck={false}
        onChange={(event) => field.setText(event.target.value)}
        onKeyDown={leaveOnEnter}
        onBlur={(event) => {
          const normalized = field.edited ? normalizeHexColor(event.target.value) : null;
          if (normalized !== null) onChange(normalized);
          field.reset();
        }}
      />
    </div>
  );
}
