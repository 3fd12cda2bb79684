import { useId, useState } from 'react';
import { toast } from 'sonner';
import { splitRegion, type SplitDirection } from '../operations/regions/split-region';
import { parseMmInput } from '../lib/number-input';
import { mmToM } from '../lib/units';
import type { DieRegion } from '../model/project';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { DialogButtons } from './DialogButtons';
import { useDialogSubmit } from './use-dialog-submit';

export const positionMessage = 'Position must be a number in mm';

/** The split position in millimetres: an empty text is 0 mm, a text that is no length is null. */
export function readSplitPositionMm(text: string): number | null {
  return text.trim() === '' ? 0 : parseMmInput(text);
}

/** The split fields and buttons; without a region (it went while the dialog was open) Split does nothing. */
export function SplitRegionForm({ region }: { region: DieRegion | undefined }) {
  const [direction, setDirection] = useState<SplitDirection>('vertical');
  const [position, setPosition] = useState('');
  const id = useId();
  const { busy, onSubmit } = useDialogSubmit(() => {
    if (!region) return false;
    const mm = readSplitPositionMm(position);
    if (mm === null) {
      toast.error(positionMessage);
      return false;
    }
    return splitRegion(region, direction, mmToM(mm));
  });

  return (
    <form className="grid gap-4" onSubmit={onSubmit}>
      <div className="grid gap-1.5">
        <label htmlFor={`${id}-direction`} className={fieldLabelClass}>
          Split Direction
        </label>
        <select
          id={`${id}-direction`}
          className={fieldClass}
          value={direction}
          onChange={(event) => setDirection(event.target.value as SplitDirection)}
        >
          <option value="vertical">Vertical</option>
          <option value="horizontal">Horizontal</option>
        </select>
      </div>
      <div className="grid gap-1.5">
        <label htmlFor={`${id}-position`} className={fieldLabelClass}>
          Position (mm)
        </label>
        <input
          id={`${id}-position`}
          className={fieldClass}
          value={position}
          placeholder="21.25"
          spellCheck={false}
          autoFocus
          onChange={(event) => setPosition(event.target.value)}
        />
      </div>
      <DialogButtons submitLabel="Split" submitDisabled={busy} />
    </form>
  );
}
