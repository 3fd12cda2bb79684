import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { useProjectStore } from '../../stores/project-store';
import { mmRect, testRegion } from '../render/scene-fixtures';
import { editor, mm, openProject, region, roundedMm } from './interaction-fixtures';
import { deleteVertex, insertVertex, tooFewVerticesMessage } from './vertex-edits';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });
const triangle = testRegion({
  id: 'triangle',
  polygon: { vertices: mmRect(1, 1, 4, 4).slice(0, 3) },
});
const locked = testRegion({ id: 'locked', locked: true });

beforeEach(() => openProject([square, triangle, locked]));

describe('insertVertex', () => {
  it('puts the point after the edge start and selects it', () => {
    expect(insertVertex('square', 3, mm(0.5, 2))).toBe(true);
    expect(roundedMm(region('square')?.polygon.vertices ?? [])).toEqual([
      [1, 1],
      [4, 1],
      [4, 4],
      [1, 4],
      [0.5, 2],
    ]);
    expect(editor().selectedVertexIndex).toBe(4);
    expect(useProjectStore.getState().lastCommitLabel).toBe('insert-vertex');
  });

  it.each(['gone', 'locked'])('does nothing on a region that is %s', (id) => {
    const before = useProjectStore.getState().project;
    expect(insertVertex(id, 0, mm(2, 2))).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
  });
});

describe('deleteVertex', () => {
  it('removes the vertex and selects the one that takes its place, or the new last one', () => {
    expect(deleteVertex('square', 1)).toBe(true);
    expect(roundedMm(region('square')?.polygon.vertices ?? [])).toEqual([
      [1, 1],
      [4, 4],
      [1, 4],
    ]);
    expect(editor().selectedVertexIndex).toBe(1);
    openProject([square]);
    deleteVertex('square', 3);
    expect(editor().selectedVertexIndex).toBe(2);
  });

  it('keeps a triangle whole', () => {
    expect(deleteVertex('triangle', 0)).toBe(false);
    expect(toast.error).toHaveBeenCalledWith(tooFewVerticesMessage);
    expect(region('triangle')?.polygon.vertices).toHaveLength(3);
  });
});
