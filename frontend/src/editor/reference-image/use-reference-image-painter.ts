import { useMemo, useSyncExternalStore } from 'react';
import type { ReferenceImagePainter } from '../render/scene';
import { drawReferenceImage } from './draw-reference-image';
import { imageCacheView, subscribeImageCache } from '../../operations/reference-image/image-cache';

/** The die view's image painter: a new one whenever a picture arrives in the cache or leaves it. */
export function useReferenceImagePainter(): ReferenceImagePainter {
  const cache = useSyncExternalStore(subscribeImageCache, imageCacheView);
  return useMemo<ReferenceImagePainter>(
    () => (ctx, viewport, image, selected) =>
      drawReferenceImage(ctx, viewport, image, selected, cache),
    [cache],
  );
}
