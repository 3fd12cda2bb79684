import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { fallbackDefaultProject } from '../../model/default-project';
import type { ReferenceImage } from '../../model/project';
import { isDesktopApp } from '../../shell';
import { useProjectStore } from '../../stores/project-store';
import {
  forgetFailedImageLoads,
  getCachedReferenceImage,
  loadReferenceImage,
  releaseImageUrl,
  resetImageCache,
  trackObjectUrl,
} from './image-cache';
import { loadPicture } from './load-picture';

vi.mock('./load-picture', () => ({ loadPicture: vi.fn() }));
vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', () => ({
  isDesktopApp: vi.fn(),
  assetUrl: (path: string) => `asset:${path}`,
}));

const load = vi.mocked(loadPicture);
const picture = (width = 40) =>
  ({ complete: true, naturalWidth: width, naturalHeight: 20 }) as HTMLImageElement;
const revoke = vi.fn();
const create = vi.fn<(data: Blob) => string>(() => 'blob:bytes');

function withImage(sourcePath: string) {
  const project = fallbackDefaultProject();
  project.uiState.referenceImage = {
    sourcePath,
    fileName: null,
    originXM: 0,
    originYM: 0,
    widthM: 0.01,
    heightM: 0.01,
    opacity: 1,
    visible: true,
    locked: false,
    layerOnTop: false,
  } satisfies ReferenceImage;
  useProjectStore.getState().setProject(project);
}

beforeEach(() => {
  vi.stubGlobal('URL', Object.assign(URL, { revokeObjectURL: revoke, createObjectURL: create }));
  revoke.mockReset();
  load.mockReset();
  vi.mocked(invokeCommand).mockReset();
  vi.mocked(isDesktopApp).mockReturnValue(true);
  useProjectStore.getState().setProject(fallbackDefaultProject());
  resetImageCache();
});
afterEach(() => vi.unstubAllGlobals());

describe('the image cache', () => {
  it('loads each picture once from its asset URL, later callers waiting for the load under way', async () => {
    let finish!: (value: HTMLImageElement) => void;
    load.mockReturnValueOnce(new Promise((resolve) => (finish = resolve)));
    const first = loadReferenceImage('/p/die.png');
    const second = loadReferenceImage('/p/die.png');
    expect(getCachedReferenceImage('/p/die.png')).toBeNull();
    const loaded = picture();
    finish(loaded);
    expect(await first).toBe(loaded);
    expect(await second).toBe(loaded);
    expect(getCachedReferenceImage('/p/die.png')).toBe(loaded);
    expect(load).toHaveBeenCalledTimes(1);
    expect(load).toHaveBeenCalledWith('asset:/p/die.png');
  });

  it('falls back in the shell to the bytes the back end reads, typed by the extension', async () => {
    const fromBytes = picture();
    load.mockRejectedValueOnce(new Error('blocked')).mockResolvedValueOnce(fromBytes);
    vi.mocked(invokeCommand).mockResolvedValue([137, 80]);
    expect(await loadReferenceImage('/p/die.JPG')).toBe(fromBytes);
    expect(invokeCommand).toHaveBeenCalledWith('vorelith_read_image_bytes', { path: '/p/die.JPG' });
    const blob = create.mock.calls.at(-1)?.[0] as Blob;
    expect(blob.type).toBe('image/jpeg');
    expect(blob.size).toBe(2);
    expect(load).toHaveBeenLastCalledWith('blob:bytes');
  });

  it('fails with one message outside the shell, without asking the back end', async () => {
    vi.mocked(isDesktopApp).mockReturnValue(false);
    load.mockRejectedValue(new Error('broken'));
    await expect(loadReferenceImage('blob:x')).rejects.toThrow('Failed to load reference image');
    expect(invokeCommand).not.toHaveBeenCalled();
  });

  it('does not try a failed picture again on every redraw, until told to', async () => {
    load.mockRejectedValue(new Error('broken'));
    vi.mocked(invokeCommand).mockRejectedValue({ kind: 'io', message: 'Image file not found' });
    await expect(loadReferenceImage('/gone.png')).rejects.toThrow();
    for (let k = 0; k < 3; k += 1) expect(getCachedReferenceImage('/gone.png')).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
    expect(invokeCommand).toHaveBeenCalledTimes(1);
    forgetFailedImageLoads();
    load.mockResolvedValue(picture());
    getCachedReferenceImage('/gone.png');
    await vi.waitFor(() => expect(getCachedReferenceImage('/gone.png')).not.toBeNull());
  });

  it('keeps an object URL that the undo history can still show, and revokes it once it cannot', () => {
    trackObjectUrl('blob:kept');
    withImage('blob:kept');
    useProjectStore.getState().commit('clear-reference-image', (draft) => {
      draft.uiState.referenceImage = null;
      return draft;
    });
    releaseImageUrl('blob:kept');
    resetImageCache();
    expect(revoke).not.toHaveBeenCalled();
    useProjectStore.getState().setProject(fallbackDefaultProject());
    releaseImageUrl('blob:kept');
    expect(revoke).toHaveBeenCalledWith('blob:kept');
  });

  it('revokes on reset the object URLs made from bytes, and ignores paths that are not object URLs', () => {
    trackObjectUrl('blob:bytes-of-a-file');
    releaseImageUrl('/p/die.png');
    expect(revoke).not.toHaveBeenCalled();
    resetImageCache();
    expect(revoke).toHaveBeenCalledWith('blob:bytes-of-a-file');
  });
});
