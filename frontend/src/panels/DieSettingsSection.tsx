import { useRef } from 'react';
import { LabelledField } from '../ui/LabelledField';
import { useTypedText } from '../ui/use-typed-text';
import { regenerateGrid } from '../operations/grid/regenerate-grid';
import { formatMm, formatMetresAsMm } from '../lib/number-format';
import { parseMmInput } from '../lib/number-input';
import { mmToM, mToMm } from '../lib/units';
import type { Die } from '../model/project';
import { useProjectStore } from '../stores/project-store';
import { notANumberMessage, refuseFieldText } from './field-refusals';
import { keepsDieShape, type DieSizeKey } from './region-geometry';

const dieSizeRows: { key: DieSizeKey; label: string }[] = [
  { key: 'lengthXM', label: 'Length (mm)' },
  { key: 'widthYM', label: 'Width (mm)' },
  { key: 'thicknessZM', label: 'Thickness (mm)' },
];

function commitDieName(name: string) {
  useProjectStore
    .getState()
    .commit('die-name', (draft) => ({ ...draft, projectName: name, die: { ...draft.die, name } }));
}

function dieShapeLostMessage(label: string, typed: string): string {
  return `${label} ${typed.trim()} would not keep the die's shape at its origin: its size would change, so nothing was changed`;
}

/** Commits a typed die size, or says why the text is refused. */
function commitDieSize(die: Die, key: DieSizeKey, label: string, text: string): void {
  const mm = parseMmInput(text);
  if (mm === null) return refuseFieldText(notANumberMessage(label));
  // The size shown typed again is no change, even where the stored one has more digits.
  if (mm === parseMmInput(formatMetresAsMm(die[key]))) return;
  if (!keepsDieShape(die, key, mm)) return refuseFieldText(dieShapeLostMessage(label, text));
  useProjectStore
    .getState()
    .commit('die-settings', (draft) => ({ ...draft, die: { ...draft.die, [key]: mmToM(mm) } }));
}

/**
 * Recomputes the grid for the typed count from the die as shown; `done` learns whether the grid was
 * committed. False, having said why, for a text that is no number.
 */
function applyGridCount(text: string, done: (committed: boolean) => void): boolean {
  const count = parseMmInput(text);
  if (count === null) {
    refuseFieldText(notANumberMessage('Grid N'));
    return false;
  }
  void regenerateGrid('grid-regenerate', Math.round(count)).then(done);
  return true;
}

export function DieSettingsSection() {
  // A commit keeps the die and the grid it did not change, so region edits do not draw the section.
  const die = useProjectStore((state) => state.project?.die);
  const grid = useProjectStore((state) => state.project?.grid);
  const gridField = useTypedText(String(grid?.longestEdgeCount ?? ''));
  // The text as last typed, which the answer to an earlier request compares with what it sent.
  const gridText = useRef(gridField.text);
  if (!die || !grid) return null;

  return (
    <div className="flex flex-col gap-1.5" data-testid="die-settings">
      <LabelledField label="Name" layout="beside" value={die.name} onChange={commitDieName} />
      {dieSizeRows.map(({ key, label }) => (
        <LabelledField
          key={key}
          label={label}
          layout="beside"
          value={formatMetresAsMm(die[key])}
          onCommit={(text) => commitDieSize(die, key, label, text)}
        />
      ))}
      <LabelledField
        label="Grid N"
        layout="beside"
        value={gridField.text}
        onChange={(text) => {
          gridText.current = text;
          gridField.setText(text);
        }}
        onLeave={(text) => {
          if (!gridField.edited) return;
          // A text typed while the request is out is the user's next value: the answer leaves it.
          const { reset, keepOver } = gridField;
          const applied = applyGridCount(text, (committed) => {
            const typedSince = gridText.current;
            const stored = useProjectStore.getState().project?.grid.longestEdgeCount;
            if (typedSince === text) reset();
            else if (committed && stored !== undefined) keepOver(typedSince, String(stored));
          });
          if (!applied) reset();
        }}
      />
      <p className="text-muted-foreground text-xs tabular-nums" data-testid="cell-size">
        Cell {formatMm(mToMm(grid.cellSizeXM))} × {formatMm(mToMm(grid.cellSizeYM))} mm
      </p>
    </div>
  );
}
