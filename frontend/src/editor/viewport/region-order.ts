import { derived } from '../../lib/derived-cache';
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

let lastOrdered: { regions: readonly Ranked[]; order: readonly Ranked[] } | null = null;

/**
 * Each region of `after` that replaces the one at its place in `before`, by the one it replaces, when
 * the lists differ only by such replacements of the same priority and name, as in a drag: sorting
 * again would keep every region's place, the sort being stable. None when they differ otherwise.
 */
export function replacementsInOrder<T extends Ranked>(
  before: readonly T[],
  after: readonly T[],
): Map<T, T> | null {
  if (before.length !== after.length) return null;
  const replaced = new Map<T, T>();
  for (let index = 0; index < after.length; index++) {
    const [old, now] = [before[index] as T, after[index] as T];
    if (old === now) continue;
    if (old.priority !== now.priority || old.name !== now.name) return null;
    replaced.set(old, now);
  }
  return replaced;
}

/** The last order with the regions replaced, when `replacementsInOrder` finds only replacements. */
function orderAfterReplacements(regions: readonly Ranked[]): readonly Ranked[] | null {
  const replaced = lastOrdered && replacementsInOrder(lastOrdered.regions, regions);
  if (!lastOrdered || !replaced) return null;
  return lastOrdered.order.map((region) => replaced.get(region) ?? region);
}

const drawOrders = derived((regions: readonly Ranked[]): readonly Ranked[] => {
  const order = orderAfterReplacements(regions) ?? drawOrder(regions);
  lastOrdered = { regions, order };
  return order;
});

/** `drawOrder` remembered per region list, for callers that only read it. */
export function cachedDrawOrder<T extends Ranked>(regions: readonly T[]): readonly T[] {
  return drawOrders(regions) as readonly T[];
}
