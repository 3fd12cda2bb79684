// The durations of the page's heavy steps (the canvas layers, the project commits), kept for the last
// few hundred of each so that a benchmark driving the real program can read them from the window.

const keptPerName = 512;

export interface PageTimings {
  /** The recorded durations in milliseconds, oldest first. */
  read(name: string): number[];
  clear(): void;
}

declare global {
  interface Window {
    __vorelithTimings?: PageTimings;
  }
}

const durations = new Map<string, number[]>();

if (typeof window !== 'undefined') {
  window.__vorelithTimings = {
    read: (name) => [...(durations.get(name) ?? [])],
    clear: () => durations.clear(),
  };
}

/** Records a duration measured elsewhere, in milliseconds, under `name`. */
export function recordTiming(name: string, ms: number) {
  let list = durations.get(name);
  if (!list) {
    list = [];
    durations.set(name, list);
  }
  list.push(ms);
  if (list.length > keptPerName) list.shift();
}

/** Runs `work` and records how long it took under `name`. */
export function timed<T>(name: string, work: () => T): T {
  const start = performance.now();
  try {
    return work();
  } finally {
    recordTiming(name, performance.now() - start);
  }
}
