const encoder = new TextEncoder();

/** How long, in milliseconds, the page writes before it lets a frame through. */
const sliceMs = 4;

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * The texts joined, in UTF-8, written straight into one buffer: no joined text is made. A project's
 * texts take longer than a frame to write, so the page is let go between slices of the writing.
 */
export async function utf8Text(
  texts: readonly string[],
  now: () => number = () => performance.now(),
): Promise<Uint8Array> {
  // At most three bytes for each UTF-16 code unit.
  const buffer = new Uint8Array(texts.reduce((sum, text) => sum + text.length * 3, 0));
  let at = 0;
  let sliceStart = now();
  for (const text of texts) {
    at += encoder.encodeInto(text, buffer.subarray(at)).written;
    if (now() - sliceStart >= sliceMs) {
      await nextTask();
      sliceStart = now();
    }
  }
  return buffer.subarray(0, at);
}
