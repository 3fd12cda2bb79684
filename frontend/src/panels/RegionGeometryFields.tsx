import { LabelledField } from '../ui/LabelledField';
import { formatMm } from '../lib/number-format';
import { parseMmInput } from '../lib/number-input';
import type { DieRegion } from '../model/project';
import { notANumberMessage, notAboveZeroMessage, refuseFieldText } from './field-refusals';
import {
  keepsRegionShape,
  regionBoundsMm,
  withBoundsValue,
  type BoundsKey,
} from './region-geometry';
import { mixed, type Shared } from './shared-value';

interface RegionGeometryFieldsProps {
  /** The selected regions, in project order. */
  regions: readonly DieRegion[];
  shared: <V>(read: (region: DieRegion) => V) => Shared<V>;
  update: (change: (region: DieRegion) => DieRegion) => void;
  geometryDisabled: boolean;
}

const fields: { key: BoundsKey; label: string }[] = [
  { key: 'x', label: 'X (mm)' },
  { key: 'y', label: 'Y (mm)' },
  { key: 'width', label: 'Width (mm)' },
  { key: 'height', label: 'Height (mm)' },
];

function shapeLostMessage(label: string, typed: string, region: DieRegion): string {
  return `${label} ${typed.trim()} would not keep the shape of ${region.name}: its width or height would change, so nothing was changed`;
}

/**
 * X, Y, width and height of the selected regions' boxes; a size must stay above 0, and a value that any
 * of the regions cannot take without losing its shape changes none of them.
 */
export function RegionGeometryFields({
  regions,
  shared,
  update,
  geometryDisabled,
}: RegionGeometryFieldsProps) {
  return (
    <div className="grid grid-cols-2 gap-2" data-testid="region-geometry">
      {fields.map(({ key, label }) => {
        // Values count as mixed only when they read differently: two widths apart in the last bit
        // both show 5.
        const text = shared((region) => formatMm(regionBoundsMm(region)[key]));
        const leave = (typed: string) => {
          const mm = parseMmInput(typed);
          if (mm === null) return refuseFieldText(notANumberMessage(label));
          // The value shown typed again is no change, even where the stored one has more digits.
          if (text !== mixed && mm === parseMmInput(text)) return;
          if ((key === 'width' || key === 'height') && mm <= 0) {
            return refuseFieldText(notAboveZeroMessage(label));
          }
          const distorted = regions.find((region) => !keepsRegionShape(region, key, mm));
          if (distorted) return refuseFieldText(shapeLostMessage(label, typed, distorted));
          update((region) => withBoundsValue(region, key, mm));
        };
        return (
          <LabelledField
            key={key}
            label={label}
            layout="above"
            value={text === mixed ? '—' : text}
            disabled={geometryDisabled || text === mixed}
            onCommit={leave}
            enterLeaves
          />
        );
      })}
    </div>
  );
}
