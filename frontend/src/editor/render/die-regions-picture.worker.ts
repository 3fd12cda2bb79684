// Draws the die-regions picture on a canvas of its own, encodes it and writes the write command's
// arguments, away from the page's thread: for a large die each of these steps takes seconds.
import type { VorelithProject } from '../../model/project';
import {
  drawDieRegionsPicture,
  noCanvasMessage,
  noPngMessage,
  pictureCanvasSize,
} from './die-regions-picture';
import type { PictureReply, PictureRequest } from './die-regions-picture-messages';
import { writeFileBytesArgsJson } from './write-file-bytes-args';

async function drawPicture({ picture, projectJson, path }: PictureRequest): Promise<PictureReply> {
  if (typeof OffscreenCanvas === 'undefined') return { kind: 'unsupported' };
  const began = performance.now();
  const { width, height } = pictureCanvasSize(picture);
  const canvas = new OffscreenCanvas(width, height);
  const ctx = canvas.getContext('2d');
  if (!ctx) return { kind: 'unsupported' };
  const project = JSON.parse(new TextDecoder().decode(projectJson)) as VorelithProject;
  // The drawing takes the page canvas's context; the off-screen one draws alike.
  drawDieRegionsPicture(ctx as unknown as CanvasRenderingContext2D, picture, project);
  const drawn = performance.now();
  const png = await canvas.convertToBlob({ type: 'image/png' }).catch(() => null);
  if (!png || png.size === 0) return { kind: 'failed', message: noPngMessage };
  const encoded = performance.now();
  const argsJson =
    path === null ? null : writeFileBytesArgsJson(path, new Uint8Array(await png.arrayBuffer()));
  const timings = {
    draw: drawn - began,
    encode: encoded - drawn,
    args: performance.now() - encoded,
  };
  return { kind: 'done', png, argsJson, timings };
}

self.onmessage = (event: MessageEvent<PictureRequest>) => {
  drawPicture(event.data)
    .catch((failure: unknown): PictureReply => {
      const message =
        failure instanceof Error && failure.message ? failure.message : noCanvasMessage;
      return { kind: 'failed', message };
    })
    .then((reply) => self.postMessage(reply));
};
