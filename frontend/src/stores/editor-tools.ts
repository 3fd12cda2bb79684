import type { Point2D } from '../model/project';

export const editorTools = ['select', 'rectangle', 'polygon', 'vertex', 'pan'] as const;
export type EditorTool = (typeof editorTools)[number];

export function isEditorTool(name: string): name is EditorTool {
  return (editorTools as readonly string[]).includes(name);
}

/** The tool for a stored name: the earlier "cell" tool and unknown names fall back to "select". */
export function normalizeTool(name: string): EditorTool {
  return isEditorTool(name) ? name : 'select';
}

export function cellKey(i: number, j: number): string {
  return `${i},${j}`;
}

export function parseCellKey(key: string): [number, number] | null {
  const parts = key.split(',');
  if (parts.length !== 2) return null;
  const [i, j] = parts.map(Number) as [number, number];
  return Number.isFinite(i) && Number.isFinite(j) ? [i, j] : null;
}

export function pointsNear(a: Point2D, b: Point2D, toleranceM = 1e-9): boolean {
  return Math.abs(a.xM - b.xM) < toleranceM && Math.abs(a.yM - b.yM) < toleranceM;
}
