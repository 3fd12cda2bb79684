import { useId, useState } from 'react';
import { toast } from 'sonner';
import { splitRegion, type SplitDirection } from '../editor/regions/split-region';
import { parseMmInput } from '../lib/number-input';
import { mmToM } from '../lib/units';
import type { DieRegion } from '../model/project';
import { fieldClass, fieldLabelClass } from '../panels/field-styles';
import { useAppViewStore } from '../stores/app-view-store';
import { DialogButtons } from './DialogButtons';

export const positionMessage = 'Position must be a number in mm';

/** The split position in millimetres: an empty text is 0 mm, a text that is no length is null. */
export function readSplitPositionMm(text: string): number | null {
  return text.trim() === '' ? 0 : parseMmInput(text);
}

export function SplitRegionForm({ region }: { region: DieRegion }) {
  const [direction, setDirection] = useState<SplitDirection>('vertical');
  const [position, setPosition] = useState('');
  const [busy, setBusy] = useState(false);
  const id = useId();

  const submit = async () => {
    const mm = readSplitPositionMm(position);
    if (mm === null) {
      toast.error(positionMessage);
      return;
    }
    setBusy(true);
    const done = await splitRegion(region, direction, mmToM(mm));
    setBusy(false);
    if (done) useAppViewStore.getState().closeDialog();
  };

  return (
    <form
      className="grid gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy) void submit();
      }}
    >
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
