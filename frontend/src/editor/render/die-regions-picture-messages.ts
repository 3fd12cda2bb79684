import type { DieRegionsPicture } from './die-regions-picture';

/** What the picture's worker is asked to draw, and where the file goes (none for a download). */
export interface PictureRequest {
  picture: DieRegionsPicture;
  /**
   * The project's JSON text in UTF-8: a buffer is handed to the worker at once, while the project's
   * objects or texts would be copied on the page's thread for a second.
   */
  projectJson: Uint8Array;
  path: string | null;
}

/** How long the worker's steps took, in milliseconds. */
export interface PictureTimings {
  draw: number;
  encode: number;
  args: number;
}

export type PictureReply =
  | {
      kind: 'done';
      png: Blob;
      /** The write command's arguments as JSON text, when a path was given. */
      argsJson: string | null;
      timings: PictureTimings;
    }
  | { kind: 'failed'; message: string }
  /** This worker cannot draw off the page: the page draws the picture itself. */
  | { kind: 'unsupported' };
