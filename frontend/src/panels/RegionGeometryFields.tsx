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
        const value = shared((region) => regionBoundsMm(region)[key]);
        const leave = (text: string) => {
          const mm = parseMmInput(text);
          if (mm === null) return false;
          if ((key === 'width' || key === 'height') && mm <= 0) return false;
          update((region) => withBoundsValue(region, key, mm));
          return true;
        };
        return (
          <RegionGeometryField
            key={key}
            label={label}
            value={value === mixed ? '—' : formatMm(value)}
            disabled={geometryDisabled || value === mixed}
            onLeave={leave}
          />
        );
      })}
    </div>
  );
}
