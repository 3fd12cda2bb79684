import { describe, expect, it } from 'vitest';
import { utf8Text } from './utf8-text';

describe('utf8Text', () => {
  it.each([
    ['no texts', []],
    ['an empty text', ['']],
    ['texts of one, two, three and four bytes a character', ['{"a":', '"é€"', ',"b":"𝄞"}']],
  ])('writes %s as their joined text in UTF-8', async (_name, texts) => {
    expect(new TextDecoder().decode(await utf8Text(texts))).toBe(texts.join(''));
  });

  it('lets other tasks run between slices of the writing, and writes the same text', async () => {
    const texts = ['{"regions":[', '"é€"', ',"𝄞"', ',"x"', ']}'];
    // Each look at the clock finds a slice's time spent.
    let time = 0;
    const clock = () => (time += 4);
    let ranBetween = 0;
    const ticking = setInterval(() => ranBetween++, 0);
    const written = await utf8Text(texts, clock);
    clearInterval(ticking);
    expect(new TextDecoder().decode(written)).toBe(texts.join(''));
    expect(ranBetween).toBeGreaterThan(0);
  });
});
