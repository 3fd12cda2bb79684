import { describe, expect, it } from 'vitest';
import { utf8Text } from './utf8-text';

describe('utf8Text', () => {
  it.each([
    ['no texts', []],
    ['an empty text', ['']],
    ['texts of one, two, three and four bytes a character', ['{"a":', '"é€"', ',"b":"𝄞"}']],
  ])('writes %s as their joined text in UTF-8', (_name, texts) => {
    expect(new TextDecoder().decode(utf8Text(texts))).toBe(texts.join(''));
  });
});
