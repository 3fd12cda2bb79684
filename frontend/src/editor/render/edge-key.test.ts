import { describe, expect, it } from 'vitest';
import { edgeKey } from './edge-key';

describe('edgeKey', () => {
  const a = { xM: 0.001, yM: 0.002 };
  const b = { xM: 0.001, yM: -0.0005 };
  it('does not depend on the edge direction', () => {
    expect(edgeKey(a, b)).toBe(edgeKey(b, a));
    expect(edgeKey(a, b)).toBe('0.001000000000,-0.000500000000|0.001000000000,0.002000000000');
  });

  it('treats points equal to 12 decimals as the same end point', () => {
    expect(edgeKey({ xM: 0.001 + 1e-14, yM: 0 }, { xM: 0, yM: 0 })).toBe(
      edgeKey({ xM: 0, yM: 0 }, { xM: 0.001, yM: 0 }),
    );
  });
});
