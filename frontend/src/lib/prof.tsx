import { Profiler, type ReactNode } from 'react';

const durations = new Map<string, number[]>();
declare global {
  interface Window {
    __prof?: { read: () => Record<string, number[]>; clear: () => void };
  }
}
window.__prof = {
  read: () => Object.fromEntries(durations),
  clear: () => durations.clear(),
};
function onRender(id: string, _phase: string, actual: number) {
  let list = durations.get(id);
  if (!list) durations.set(id, (list = []));
  list.push(actual);
}
export function P({ id, children }: { id: string; children: ReactNode }) {
  return (
    <Profiler id={id} onRender={onRender}>
      {children}
    </Profiler>
  );
}
