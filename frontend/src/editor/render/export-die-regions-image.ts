import { invokeCommand } from '../../commands/invoke-command';
import { chooseSavePath } from '../../documents/dialog-paths';
import { isDesktopApp } from '../../shell';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { dieRegionsImageFileName } from './die-regions-image-name';
import { encodeCanvasPng, renderDieRegionsImage } from './die-regions-image';

function offerDownload(blob: Blob, fileName: string) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  // Revoked after the click has handed the data to the download.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/**
 * The bytes as the plain number list the write command takes. An indexed copy: Array.from walks the
 * typed array through its iterator, which takes seconds in the web view for a picture of megabytes.
 */
function byteList(bytes: Uint8Array): number[] {
  const list = new Array<number>(bytes.length);
  for (let i = 0; i < bytes.length; i++) list[i] = bytes[i] ?? 0;
  return list;
}

/**
 * Builds the die-regions picture from the open project and the editor's display settings and saves it.
 * Resolves true once the file is written (or offered as a download), false when the save dialog was
 * cancelled; rejects with an error carrying its message.
 */
export async function exportDieRegionsImage(): Promise<boolean> {
  const project = useProjectStore.getState().project;
  if (!project) throw new Error('No project is open');
  const editor = useEditorStore.getState();
  const canvas = await renderDieRegionsImage(
    {
      displayMode: editor.displayMode,
      showLabels: editor.showLabels,
      discretePalette: editor.discretePalette,
      sequentialPalette: editor.sequentialPalette,
      previewTemperatureC: editor.previewTemperatureC,
      powerPreviewFactor: editor.powerPreviewFactor,
    },
    project,
  );
  const png = await encodeCanvasPng(canvas);
  const fileName = dieRegionsImageFileName(project);
  if (!isDesktopApp()) {
    offerDownload(png, fileName);
    return true;
  }
  const path = await chooseSavePath({
    name: fileName,
    filters: [{ name: 'PNG Image', extensions: ['png'] }],
  });
  if (path === null) return false;
  const bytes = byteList(new Uint8Array(await png.arrayBuffer()));
  await invokeCommand('vorelith_write_file_bytes', { path, bytes });
  return true;
}
