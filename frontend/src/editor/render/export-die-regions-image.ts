import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { exportToFile } from '../../documents/export-to-file';
import { recordTiming, timed } from '../../lib/page-timings';
import type { VorelithProject } from '../../model/project';
import { isDesktopApp, projectJson, WrittenArgs } from '../../shell';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { dieRegionsImageFileName } from './die-regions-image-name';
import type { DieRegionsPicture } from './die-regions-picture';
import {
  dieRegionsPicture,
  drawPictureOnPage,
  encodeCanvasPng,
  type DieRegionsImageSettings,
} from './die-regions-image';
import {
  canDrawPictureOffThread,
  startPictureWorker,
  type PictureWorker,
} from './draw-picture-off-thread';
import { utf8Text } from './utf8-text';
import { writeFileBytesArgsJson } from './write-file-bytes-args';

export const pictureProgressMessage = 'Exporting picture…';

interface PictureFile {
  png: Blob;
  /** The write command's arguments as JSON text, when the file has a path. */
  argsJson: string | null;
}

function offerDownload(blob: Blob, fileName: string) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  // Revoked after the click has handed the data to the download.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/** The picture drawn, encoded and written out on the page's own thread, where no worker can draw it. */
async function pictureFileOnPage(
  picture: DieRegionsPicture,
  project: VorelithProject,
  path: string | null,
): Promise<PictureFile> {
  const png = await encodeCanvasPng(drawPictureOnPage(picture, project));
  const argsJson =
    path === null ? null : writeFileBytesArgsJson(path, new Uint8Array(await png.arrayBuffer()));
  return { png, argsJson };
}

/**
 * The picture as a PNG file with the write command's arguments. A large die takes seconds to draw,
 * encode and write out, so a worker does it where there is one, and the page stays free meanwhile.
 */
async function pictureFile(
  settings: DieRegionsImageSettings,
  project: VorelithProject,
  path: string | null,
  worker: PictureWorker | null,
): Promise<PictureFile> {
  const picture = await dieRegionsPicture(settings, project);
  if (!worker) return pictureFileOnPage(picture, project, path);
  const text = await utf8Text(projectJson(project));
  const reply = await timed('picture-hand-over', () =>
    worker.draw({ picture, projectJson: text, path }),
  );
  if (reply.kind === 'unsupported') return pictureFileOnPage(picture, project, path);
  if (reply.kind === 'failed') throw new Error(reply.message);
  recordTiming('picture-draw', reply.timings.draw);
  recordTiming('picture-encode', reply.timings.encode);
  recordTiming('picture-args', reply.timings.args);
  return reply;
}

/** The editor's display settings that the picture shows. */
export function editorPictureSettings(): DieRegionsImageSettings {
  const editor = useEditorStore.getState();
  return {
    displayMode: editor.displayMode,
    showLabels: editor.showLabels,
    discretePalette: editor.discretePalette,
    sequentialPalette: editor.sequentialPalette,
    previewTemperatureC: editor.previewTemperatureC,
    powerPreviewFactor: editor.powerPreviewFactor,
  };
}

/**
 * Builds the die-regions picture from the open project and the editor's display settings and saves it.
 * The save dialog opens at once; a toast tells that the picture is being made until it is written.
 * Resolves true once the file is written (or offered as a download), false when the save dialog was
 * cancelled; rejects with an error carrying its message.
 */
export async function exportDieRegionsImage(): Promise<boolean> {
  const project = useProjectStore.getState().project;
  if (!project) throw new Error('No project is open');
  const settings = editorPictureSettings();
  const fileName = dieRegionsImageFileName(project);
  const startWorker = () => (canDrawPictureOffThread() ? startPictureWorker() : null);
  // Written to the path, or offered as a download without one.
  const save = async (path: string | null, worker: PictureWorker | null) => {
    const progress = toast.loading(pictureProgressMessage);
    try {
      const { png, argsJson } = await pictureFile(settings, project, path, worker);
      if (argsJson === null) offerDownload(png, fileName);
      else await invokeCommand('vorelith_write_file_bytes', new WrittenArgs(argsJson));
    } finally {
      toast.dismiss(progress);
    }
  };
  if (!isDesktopApp()) {
    await save(null, startWorker());
    return true;
  }
  return exportToFile({
    saveAs: { name: fileName, filters: [{ name: 'PNG Image', extensions: ['png'] }] },
    whileChoosing: startWorker,
    write: save,
  });
}
