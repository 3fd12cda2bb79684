// Path texts as the page sees them: "/" and "\" both separate segments.

const separators = /[\\/]/;

/** The last segment of a path; the whole path when the last segment is empty. */
export function fileNameOfPath(path: string): string {
  const name = path.split(separators).at(-1) ?? '';
  return name === '' ? path : name;
}

// A dot that is a name's first character starts no extension.
function extensionDot(name: string): number {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? dot : -1;
}

/** A file name without its last extension. */
export function fileStem(name: string): string {
  const dot = extensionDot(name);
  return dot < 0 ? name : name.slice(0, dot);
}

/** The text after a file name's last dot, in its case; "png" when it has none. */
export function fileExtensionOrPng(name: string): string {
  const dot = extensionDot(name);
  return dot < 0 ? 'png' : name.slice(dot + 1);
}

/** The last segment of a name when it can name a file in a folder ("", "." and ".." cannot). */
export function plainFileName(name: string): string | null {
  const last = name.split(separators).at(-1) ?? '';
  return last === '' || last === '.' || last === '..' ? null : last;
}

/** The name under which the save copies a reference image that has no file name of its own. */
export function referenceImageCopyName(projectPath: string, sourcePath: string): string {
  const stem = fileStem(fileNameOfPath(projectPath));
  return `${stem}_reference.${fileExtensionOrPng(fileNameOfPath(sourcePath))}`;
}

/** The name placed in the folder of the project path, with the path's own kind of separator. */
export function siblingPath(projectPath: string, name: string): string {
  const cut = Math.max(projectPath.lastIndexOf('/'), projectPath.lastIndexOf('\\'));
  if (cut < 0) return name;
  const separator = projectPath.includes('\\') ? '\\' : '/';
  return `${projectPath.slice(0, cut)}${separator}${name}`;
}
