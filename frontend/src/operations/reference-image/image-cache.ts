import { invokeCommand } from '../../backend/invoke-command';
import type { VorelithProject } from '../../model/project';
import { isDesktopApp } from '../../shell';
import { useProjectStore } from '../../stores/project-store';
import { mimeTypeForImagePath, resolveImageUrl } from './image-paths';
import { loadPicture } from './load-picture';

export const imageLoadFailedMessage = 'Failed to load reference image';
const loadWaitPollMs = 16;

// Page-wide: pictures by resolved URL, the URLs being loaded, the URLs whose load failed (not tried
// again by drawing until something may have changed), and the object URLs this page made.
const pictures = new Map<string, HTMLImageElement>();
const pending = new Set<string>();
const failed = new Set<string>();
const objectUrls = new Set<string>();

/** The cache as the drawing sees it; a new value each time a picture arrives or leaves. */
export interface ImageCacheView {
  picture: (path: string | null | undefined) => HTMLImageElement | null;
}

const newView = (): ImageCacheView => ({ picture: (path) => getCachedReferenceImage(path) });
let view = newView();
const listeners = new Set<() => void>();

function cacheChanged() {
  view = newView();
  for (const listener of listeners) listener();
}

export function subscribeImageCache(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function imageCacheView(): ImageCacheView {
  return view;
}

function isLoaded(picture: HTMLImageElement | undefined): picture is HTMLImageElement {
  return picture !== undefined && picture.complete && picture.naturalWidth > 0;
}

function imagePath(project: VorelithProject | null): string | undefined {
  return project?.uiState.referenceImage?.sourcePath;
}

/** Whether a project of the open document or of its undo history still shows the picture at `path`. */
function reachableFromHistory(path: string): boolean {
  const { project, past, future } = useProjectStore.getState();
  return [project, ...past, ...future].some((entry) => imagePath(entry) === path);
}

/** Keeps an object URL the page made, so it is revoked once nothing can show it any more. */
export function trackObjectUrl(url: string): void {
  objectUrls.add(url);
}

/** Revokes the object URLs that nothing can show any more. */
export function releaseUnreachableImageUrls(): void {
  for (const url of objectUrls) {
    if (reachableFromHistory(url)) continue;
    URL.revokeObjectURL(url);
    objectUrls.delete(url);
  }
}

async function fetchPicture(path: string, url: string): Promise<HTMLImageElement> {
  try {
    return await loadPicture(url);
  } catch {
    if (!isDesktopApp()) throw new Error(imageLoadFailedMessage);
  }
  const bytes = await invokeCommand('vorelith_read_image_bytes', { path });
  const blob = new Blob([Uint8Array.from(bytes)], { type: mimeTypeForImagePath(path) });
  const objectUrl = URL.createObjectURL(blob);
  trackObjectUrl(objectUrl);
  try {
    return await loadPicture(objectUrl);
  } catch {
    throw new Error(imageLoadFailedMessage);
  }
}

function waitForPendingLoad(key: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const look = () => {
      const picture = pictures.get(key);
      if (isLoaded(picture)) resolve(picture);
      else if (!pending.has(key)) reject(new Error(imageLoadFailedMessage));
      else setTimeout(look, loadWaitPollMs);
    };
    look();
  });
}

/** The picture at `path`, loaded once per resolved URL; later callers wait for a load under way. */
export async function loadReferenceImage(path: string): Promise<HTMLImageElement> {
  const key = resolveImageUrl(path);
  const cached = pictures.get(key);
  if (isLoaded(cached)) return cached;
  if (pending.has(key)) return waitForPendingLoad(key);
  pending.add(key);
  failed.delete(key);
  try {
    const picture = await fetchPicture(path, key);
    pictures.set(key, picture);
    cacheChanged();
    return picture;
  } catch {
    failed.add(key);
    throw new Error(imageLoadFailedMessage);
  } finally {
    pending.delete(key);
  }
}

/**
 * The picture for drawing, or null while it is not loaded; starts a load when none is under way and the
 * last one did not fail.
 */
export function getCachedReferenceImage(path: string | null | undefined): HTMLImageElement | null {
  if (!path) return null;
  const key = resolveImageUrl(path);
  const picture = pictures.get(key);
  if (isLoaded(picture)) return picture;
  if (!pending.has(key) && !failed.has(key))
    loadReferenceImage(path).catch(() => pictures.delete(key));

  return null;
}

/** Lets drawing try again the pictures whose load failed. */
export function forgetFailedImageLoads(): void {
  failed.clear();
}

/**
 * Drops an object URL's picture; the URL itself is revoked unless the undo history can still bring
 * its image back. Other paths: nothing.
 */
export function releaseImageUrl(path: string | null | undefined): void {
  if (!path?.startsWith('blob:')) return;
  if (pictures.delete(path)) cacheChanged();
  if (reachableFromHistory(path)) return;
  URL.revokeObjectURL(path);
  objectUrls.delete(path);
}

/** Empties the cache; object URLs go too, but for those the undo history can still show. */
export function resetImageCache(): void {
  pictures.clear();
  pending.clear();
  failed.clear();
  releaseUnreachableImageUrls();
  cacheChanged();
}
