import type { DieRegion } from '../../model/project';

type Ranked = Pick<DieRegion, 'priority' | 'name'>;

const naturalNameOrder = new Intl.Collator(undefined, { numeric: true });

/** Priority ascending (1 outranks 2); equal priorities by name in natural order. */
export function compareRegionPriority(a: Ranked, b: Ranked): number {
  return a.priority - b.priority || naturalNameOrder.compare(a.name, b.name);
}

/** The order in which hit tests try regions: the highest priority first. */
export function pickOrder<T extends Ranked>(regions: readonly T[]): T[] {
  return [...regions].sort(compareRegionPriority);
}

/** The order in which regions are drawn: the highest priority last, so it lies on top. */
export function drawOrder<T extends Ranked>(regions: readonly T[]): T[] {
  return pickOrder(regions).reverse();
}

const drawOrders = new WeakMap<readonly Ranked[], readonly Ranked[]>();
let lastOrdered: { regions: readonly Ranked[]; order: readonly Ranked[] } | null = null;

/**
 * The last order with the regions replaced, when the list differs from the last one only by regions
 * replaced in place by ones of the same priority and name, as in a drag: sorting again would give
 * just that, the sort being stable.
 */
function orderAfterReplacements(regions: readonly Ranked[]): readonly Ranked[] | null {
  if (!lastOrdered || lastOrdered.regions.length !== regions.length) return null;
  const replaced = new Map<Ranked, Ranked>();
  for (let index = 0; index < regions.length; index++) {
    const [before, after] = [lastOrdered.regions[index] as Ranked, regions[index] as Ranked];
    if (before === after) continue;
    if (before.priority !== after.priority || before.name !== after.name) return null;
    replaced.set(before, after);
  }
  return lastOrdered.order.map((region) => replaced.get(region) ?? region);
}

/** `drawOrder` remembered per region list, for callers that only read it. */
export function cachedDrawOrder<T extends Ranked>(regions: readonly T[]): readonly T[] {
  let order = drawOrders.get(regions);
  if (!order) {
    order = orderAfterReplacements(regions) ?? drawOrder(regions);
    drawOrders.set(regions, order);
    lastOrdered = { regions, order };
  }
  return order as readonly T[];
}
