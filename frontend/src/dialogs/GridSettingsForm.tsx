import { useState } from 'react';
import { readGridCount, regenerateGrid } from '../operations/grid/regenerate-grid';
import { formatMm } from '../lib/number-format';
import { mToMm } from '../lib/units';
import type { GridDefinition } from '../model/project';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { DialogButtons } from './DialogButtons';
import { useDialogSubmit } from './use-dialog-submit';

export function GridSettingsForm({ grid }: { grid: GridDefinition }) {
  const [text, setText] = useState(String(grid.longestEdgeCount));
  const { busy, onSubmit } = useDialogSubmit(() => {
    const count = readGridCount(text);
    return count !== null && regenerateGrid('grid-settings', count);
  });

  return (
    <form className="grid gap-4" onSubmit={onSubmit}>
      <div className="grid gap-1.5">
        <label htmlFor="grid-n" className={fieldLabelClass}>
          Grid count on longest edge (N)
        </label>
        <input
          id="grid-n"
          className={fieldClass}
          value={text}
          spellCheck={false}
          autoFocus
          onChange={(event) => setText(event.target.value)}
        />
        <p className="text-muted-foreground text-xs tabular-nums" data-testid="grid-cell-size">
          Current cell size: {formatMm(mToMm(grid.cellSizeXM))} × {formatMm(mToMm(grid.cellSizeYM))}{' '}
          mm
        </p>
      </div>
      <DialogButtons submitLabel="Apply" submitDisabled={busy} />
    </form>
  );
}
