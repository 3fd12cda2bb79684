const encoder = new TextEncoder();

/** The texts joined, in UTF-8, written straight into one buffer: no joined text is made. */
export function utf8Text(texts: readonly string[]): Uint8Array {
  // At most three bytes for each UTF-16 code unit.
  const buffer = new Uint8Array(texts.reduce((sum, text) => sum + text.length * 3, 0));
  let at = 0;
  for (const text of texts) at += encoder.encodeInto(text, buffer.subarray(at)).written;
  return buffer.subarray(0, at);
}
