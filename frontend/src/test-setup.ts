import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { RecordingPath } from './editor/render/recording-context';

// Vitest runs without globals, so Testing Library cannot register its own clean-up.
afterEach(cleanup);

// The test DOM has no canvas and no `Path2D`; renderer tests paint into a recording context.
if (typeof globalThis.Path2D === 'undefined') {
  globalThis.Path2D = RecordingPath as unknown as typeof Path2D;
}
