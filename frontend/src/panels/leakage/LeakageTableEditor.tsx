import { Plus, Trash2 } from 'lucide-react';
import { useRef } from 'react';
import { Button } from '../../ui/Button';
import { formatPlainNumber } from '../../lib/number-format';
import { celsiusToKelvin, kelvinToCelsius } from '../../lib/units';
import type { LeakagePoint } from '../../model/project';
import { notANumberMessage, refuseFieldText } from '../field-refusals';
import { fieldClass } from '../../ui/field-styles';
import { leaveOnEnter } from '../../ui/leave-on-enter';
import { useFocusedText } from '../use-focused-text';
import { insertTablePointBelow, nextTablePoint, readFormNumber } from './leakage-form';

interface LeakageTableEditorProps {
  points: readonly LeakagePoint[];
  onChange: (points: LeakagePoint[]) => void;
}

interface PointFieldProps {
  label: string;
  value: number;
  onChange: (value: number) => void;
}

/**
 * One number of a table row, read on every keystroke and shown as typed while it has the focus. Left
 * with a text that is no number, it returns to the value it had before the edit.
 */
function PointField({ label, value, onChange }: PointFieldProps) {
  const field = useFocusedText(formatPlainNumber(value));
  const before = useRef(value);
  return (
    <input
      aria-label={label}
      inputMode="decimal"
      className={fieldClass}
      value={field.text}
      spellCheck={false}
      onFocus={() => {
        field.onFocus();
        before.current = value;
      }}
      onKeyDown={leaveOnEnter}
      onBlur={(event) => {
        if (field.edited && !Number.isFinite(readFormNumber(event.target.value))) {
          onChange(before.current);
          refuseFieldText(notANumberMessage(label));
        }
        field.onBlur();
      }}
      onChange={(event) => {
        field.setText(event.target.value);
        onChange(readFormNumber(event.target.value));
      }}
    />
  );
}

const iconButtonClass =
  'hover:bg-accent inline-flex size-6 items-center justify-center rounded-md outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50';

/** The points of a table model; rows keep the user's order (the back end checks it). */
export function LeakageTableEditor({ points, onChange }: LeakageTableEditorProps) {
  const replace = (index: number, point: LeakagePoint) =>
    onChange(points.map((old, k) => (k === index ? point : old)));
  return (
    <div className="flex flex-col gap-2">
      <table className="w-full border-collapse text-xs" data-testid="leakage-table">
        <thead>
          <tr className="text-muted-foreground text-left">
            <th className="px-1 py-1 font-medium">Temperature (°C)</th>
            <th className="px-1 py-1 font-medium">Multiplier</th>
            <th className="w-16" aria-label="Row actions" />
          </tr>
        </thead>
        <tbody>
          {points.length === 0 ? (
            <tr>
              <td colSpan={3} className="text-muted-foreground px-1 py-2">
                No rows — add a temperature / multiplier pair.
              </td>
            </tr>
          ) : (
            points.map((point, index) => (
              // Rows have no identity of their own: position is what the user edits.
              <tr key={index}>
                <td className="px-1 py-0.5">
                  <PointField
                    label={`Temperature (°C), row ${index + 1}`}
                    value={kelvinToCelsius(point.temperatureK)}
                    onChange={(celsius) =>
                      replace(index, { ...point, temperatureK: celsiusToKelvin(celsius) })
                    }
                  />
                </td>
                <td className="px-1 py-0.5">
                  <PointField
                    label={`Multiplier, row ${index + 1}`}
                    value={point.multiplier}
                    onChange={(multiplier) => replace(index, { ...point, multiplier })}
                  />
                </td>
                <td className="px-1 py-0.5 whitespace-nowrap">
                  <button
                    type="button"
                    title="Insert row below"
                    aria-label="Insert row below"
                    className={iconButtonClass}
                    onClick={() => onChange(insertTablePointBelow(points, index))}
                  >
                    <Plus className="size-3.5" aria-hidden />
                  </button>
                  <button
                    type="button"
                    title="Delete row"
                    aria-label="Delete row"
                    className={`${iconButtonClass} text-destructive`}
                    onClick={() => onChange(points.filter((_, k) => k !== index))}
                  >
                    <Trash2 className="size-3.5" aria-hidden />
                  </button>
                </td>
              </tr>
            ))
          )}
        </tbody>
      </table>
      <Button
        variant="outline"
        className="self-start"
        onClick={() => onChange([...points, nextTablePoint(points)])}
      >
        <Plus className="mr-1 size-3.5" aria-hidden />
        Add row
      </Button>
    </div>
  );
}
