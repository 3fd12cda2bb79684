/**
 * A heading's id: trimmed, lower case, white-space runs as "-", then everything but ASCII letters,
 * digits, "_", "-" and the CJK ideographs removed, and "-" trimmed from both ends. Runs of "-" stay as
 * they are. An empty result becomes "section-<number>".
 */
export function slugifyHeading(text: string, number: number): string {
  const slug = text
    .trim()
    .toLowerCase()
    .replace(/\s+/g, '-')
    .replace(/[^A-Za-z0-9_\-\u4e00-\u9fff]+/g, '')
    .replace(/^-+|-+$/g, '');
  return slug || `section-${number}`;
}
