import { formatMm } from '../lib/number-format';
import { parseMmInput } from '../lib/number-input';
import type { DieRegion } from '../model/project';
import { regionBoundsMm, withBoundsValue, type BoundsKey } from './region-geometry';
import { RegionGeometryField } from './RegionGeometryField';
import { mixed, type Shared } from './shared-value';

interface RegionGeometryFieldsProps {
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

/** X, Y, width and height of the selected regions' boxes; a size must stay above 0. */
export function RegionGeometryFields({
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
          if (mm === null) return;
          if ((key === 'width' || key === 'height') && mm <= 0) return;
          update((region) => withBoundsValue(region, key, mm));
        };
        return (
          <RegionGeometryField
            key={key}
            label={label}
            value={text === mixed ? '—' : text}
            disabled={geometryDisabled || text === mixed}
            onLeave={leave}
          />
        );
      })}
    </div>
  );
}
