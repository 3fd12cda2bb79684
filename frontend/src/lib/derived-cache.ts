// Derived data kept by the object it is derived from, for keys that never change in place: stored
// documents and their parts, and the sets and answers the stores replace on every change. A value
// lives as long as its key; an undefined value is computed again.

/** `compute` remembered per key. */
export function derived<K extends WeakKey, V>(compute: (key: K) => V): (key: K) => V {
  const values = new WeakMap<K, V>();
  return (key) => {
    const kept = values.get(key);
    if (kept !== undefined) return kept;
    const value = compute(key);
    values.set(key, value);
    return value;
  };
}

/**
 * `compute` remembered per key for the last setting it was asked with: asked with a setting that
 * `sameSetting` tells apart from that one, it computes the value again and keeps that instead.
 */
export function derivedPerSetting<K extends WeakKey, S, V>(
  compute: (key: K, setting: S) => V,
  sameSetting: (kept: S, asked: S) => boolean = (kept, asked) => kept === asked,
): (key: K, setting: S) => V {
  const entries = new WeakMap<K, { setting: S; value: V }>();
  return (key, setting) => {
    const kept = entries.get(key);
    if (kept && sameSetting(kept.setting, setting)) return kept.value;
    const value = compute(key, setting);
    entries.set(key, { setting, value });
    return value;
  };
}
