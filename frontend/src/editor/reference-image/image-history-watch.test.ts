import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { ReferenceImage } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import {
  getCachedReferenceImage,
  resetImageCache,
} from '../../operations/reference-image/image-cache';
import { watchReferenceImageHistory } from './image-history-watch';
import { loadPicture } from '../../operations/reference-image/load-picture';

vi.mock('../../operations/reference-image/load-picture', () => ({ loadPicture: vi.fn() }));
vi.mock('../../shell', () => ({ isDesktopApp: () => false, assetUrl: (path: string) => path }));

const image = (sourcePath: string): ReferenceImage => ({
  sourcePath,
  fileName: null,
  originXM: 0,
  originYM: 0,
  widthM: 0.01,
  heightM: 0.01,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
});

const setImage = (path: string, opacity = 0.45) =>
  useProjectStore.getState().commit('reference-image', (draft) => {
    draft.uiState.referenceImage = { ...image(path), opacity };
    return draft;
  });

/** Draws once and lets the failed load settle; gives how many loads have started so far. */
async function drawAndSettle(path: string) {
  getCachedReferenceImage(path);
  await vi.waitFor(() => expect(vi.mocked(loadPicture).mock.results.at(-1)?.type).toBe('throw'));
  await new Promise((resolve) => setTimeout(resolve, 0));
  return vi.mocked(loadPicture).mock.calls.length;
}

let stop: () => void;

beforeEach(() => {
  vi.mocked(loadPicture)
    .mockReset()
    .mockImplementation(() => {
      throw new Error('broken');
    });
  useProjectStore.getState().setProject(fallbackDefaultProject());
  resetImageCache();
  stop = watchReferenceImageHistory();
});
afterEach(() => stop());

describe('trying failed pictures again', () => {
  it.each<[string, () => void, boolean]>([
    ['an edit of the same image', () => setImage('blob:a', 0.9), false],
    ['an undo', () => useProjectStore.getState().undo(), true],
    [
      'an opened project',
      () => useProjectStore.getState().setProject(fallbackDefaultProject()),
      true,
    ],
    ['a new source path', () => setImage('blob:b'), true],
  ])('after %s (tried again: %s)', async (_, change, retried) => {
    setImage('blob:a');
    useProjectStore.setState({ lastCommitLabel: null });
    const loads = await drawAndSettle('blob:a');
    getCachedReferenceImage('blob:a');
    expect(loadPicture).toHaveBeenCalledTimes(loads);
    change();
    getCachedReferenceImage('blob:a');
    expect(loadPicture).toHaveBeenCalledTimes(retried ? loads + 1 : loads);
  });
});
