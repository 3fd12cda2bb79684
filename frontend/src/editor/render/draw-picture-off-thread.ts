import type { PictureReply, PictureRequest } from './die-regions-picture-messages';

/** True when the page can hand the picture to a worker that may draw it on a canvas of its own. */
export function canDrawPictureOffThread(): boolean {
  return typeof Worker !== 'undefined' && typeof OffscreenCanvas !== 'undefined';
}

/** A worker of its own for one picture: it draws, encodes and writes out the picture, then ends. */
export interface PictureWorker {
  /**
   * Answers the request, and ends the worker. A worker that could not be started answers
   * "unsupported", as one without off-screen canvases does.
   */
  draw(request: PictureRequest): Promise<PictureReply>;
  /** Ends the worker unused. */
  stop(): void;
}

/**
 * Starts the picture's worker. Starting one holds the page for a moment, so the export starts it while
 * its save dialog is open.
 */
export function startPictureWorker(): PictureWorker {
  const worker = new Worker(new URL('./die-regions-picture.worker.ts', import.meta.url), {
    type: 'module',
  });
  let failedToStart = false;
  worker.onerror = (event) => {
    event.preventDefault();
    failedToStart = true;
  };
  return {
    draw(request) {
      return new Promise<PictureReply>((resolve) => {
        if (failedToStart) {
          resolve({ kind: 'unsupported' });
          return;
        }
        worker.onmessage = (event: MessageEvent<PictureReply>) => resolve(event.data);
        worker.onerror = (event) => {
          event.preventDefault();
          resolve({ kind: 'unsupported' });
        };
        worker.onmessageerror = () => resolve({ kind: 'unsupported' });
        // The project's text is handed over, not copied.
        worker.postMessage(request, [request.projectJson.buffer]);
      }).finally(() => worker.terminate());
    },
    stop: () => worker.terminate(),
  };
}
