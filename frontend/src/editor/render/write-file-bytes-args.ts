// The arguments of the write command as JSON text, written straight from the file's bytes: a picture of
// megabytes as an array of numbers and then as text takes seconds and a few hundred megabytes in the
// web view, digits written into a byte buffer a few tens of milliseconds.

const comma = 0x2c;
// Each byte value's decimal digits, three places a value, and how many of them it has.
const digitCodes = new Uint8Array(256 * 3);
const digitCounts = new Uint8Array(256);
for (let value = 0; value < 256; value++) {
  const text = String(value);
  digitCounts[value] = text.length;
  for (let place = 0; place < text.length; place++)
    digitCodes[value * 3 + place] = text.charCodeAt(place);
}
const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();

/** `JSON.stringify({ path, bytes })`, `bytes` written as the plain array of its numbers. */
export function writeFileBytesArgsJson(path: string, bytes: Uint8Array): string {
  const head = utf8Encoder.encode(`{"path":${JSON.stringify(path)},"bytes":[`);
  const tail = utf8Encoder.encode(']}');
  // At most three digits and a comma a byte.
  const text = new Uint8Array(head.length + bytes.length * 4 + tail.length);
  text.set(head);
  let at = head.length;
  for (let index = 0; index < bytes.length; index++) {
    if (index > 0) text[at++] = comma;
    const value = bytes[index] ?? 0;
    const count = digitCounts[value] ?? 0;
    for (let place = 0; place < count; place++) text[at++] = digitCodes[value * 3 + place] ?? 0;
  }
  text.set(tail, at);
  return utf8Decoder.decode(text.subarray(0, at + tail.length));
}
