import { regionColorForIndex, type DiscretePaletteKey } from '../../lib/palettes';
import { randomUuid } from '../../lib/uuid';
import type { DieRegion, Polygon2D } from '../../model/project';

/** A fresh region for position `index` of the region list: numbered, prioritised and coloured by it. */
export function newRegion(
  polygon: Polygon2D,
  index: number,
  palette: DiscretePaletteKey,
): DieRegion {
  return {
    id: randomUuid(),
    name: `Region_${index + 1}`,
    polygon,
    dynamicPowerW: 0,
    deratingFactor: 1,
    leakageModelId: null,
    leakagePowerAtT0OverrideW: null,
    priority: index + 1,
    goalMode: 'off',
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: regionColorForIndex(index, palette),
    renderMode: 'filled',
    visible: true,
    locked: false,
    sourceCells: null,
  };
}
