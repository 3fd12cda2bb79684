/** A proposed file name from the project name, with the characters that no file name may hold replaced. */
export function exportFileName(projectName: string, suffix: string): string {
  // eslint-disable-next-line no-control-regex
  return `${projectName.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, '_')}${suffix}`;
}
