import { Check } from 'lucide-react';
import { cn } from '../../lib/cn';

export interface PaletteOption<K extends string> {
  id: K;
  colors: readonly string[];
}

interface PaletteSwatchPickerProps<K extends string> {
  value: K;
  options: readonly PaletteOption<K>[];
  onChange: (id: K) => void;
  columns?: 1 | 3;
}

/** One button per palette, showing its colours as equal strips; the chosen one is marked. */
export function PaletteSwatchPicker<K extends string>({
  value,
  options,
  onChange,
  columns = 3,
}: PaletteSwatchPickerProps<K>) {
  return (
    <div className={cn('grid gap-1.5', columns === 3 ? 'grid-cols-3' : 'grid-cols-1')}>
      {options.map((option) => {
        const selected = option.id === value;
        return (
          <button
            key={option.id}
            type="button"
            aria-label={option.id}
            aria-pressed={selected}
            onClick={() => onChange(option.id)}
            className={cn(
              'relative flex h-4 overflow-hidden rounded-sm border outline-none',
              'focus-visible:ring-ring/50 focus-visible:ring-[3px]',
              selected ? 'border-foreground border-2' : 'border-border',
            )}
          >
            {option.colors.map((color, index) => (
              <span key={index} className="h-full flex-1" style={{ background: color }} />
            ))}
            {selected && (
              <Check
                className="absolute top-1/2 left-1/2 size-3 -translate-x-1/2 -translate-y-1/2 text-black drop-shadow-[0_0_1px_white]"
                aria-hidden
              />
            )}
          </button>
        );
      })}
    </div>
  );
}
