/** Marks a property whose values differ across the selected regions. */
export const mixed = Symbol('mixed');

export type Shared<T> = T | typeof mixed;

/** The one value that every item holds (compared exactly), or `mixed`; an empty list is `mixed`. */
export function sharedValue<T, V>(items: readonly T[], read: (item: T) => V): Shared<V> {
  if (items.length === 0) return mixed;
  const first = read(items[0] as T);
  return items.every((item) => read(item) === first) ? first : mixed;
}
