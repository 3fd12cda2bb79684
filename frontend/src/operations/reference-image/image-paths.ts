import type { ReferenceImage } from '../../model/project';
import { assetUrl, isDesktopApp } from '../../shell';

const fallbackDisplayName = 'Reference Image';
const passThroughPrefixes = ['blob:', 'data:', 'http://', 'https://'];

const mimeTypes: Record<string, string> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  webp: 'image/webp',
  bmp: 'image/bmp',
  gif: 'image/gif',
};

/** The last segment of a path split at "/" or "\". */
export function lastPathSegment(path: string): string {
  return path.split(/[\\/]/).at(-1) ?? '';
}

export function mimeTypeForImagePath(path: string): string {
  const normalised = path.replaceAll('\\', '/');
  const dot = normalised.lastIndexOf('.');
  const extension = dot < 0 ? '' : normalised.slice(dot + 1).toLowerCase();
  return mimeTypes[extension] ?? 'application/octet-stream';
}

export function referenceImageDisplayName(image: ReferenceImage): string {
  if (image.fileName) return image.fileName;
  if (image.sourcePath) return lastPathSegment(image.sourcePath) || fallbackDisplayName;
  return fallbackDisplayName;
}

/** The URL a picture is loaded from: the shell's asset URL for a local path inside the shell. */
export function resolveImageUrl(path: string): string {
  if (passThroughPrefixes.some((prefix) => path.startsWith(prefix))) return path;
  return isDesktopApp() ? assetUrl(path) : path;
}
