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

/** `drawOrder` remembered per region list, for callers that only read it. */
export function cachedDrawOrder<T extends Ranked>(regions: readonly T[]): readonly T[] {
  let order = drawOrders.get(regions);
  if (!order) {
    order = drawOrder(regions);
    drawOrders.set(regions, order);
  }
  return order as readonly T[];
}
