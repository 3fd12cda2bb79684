import { describe, expect, it } from 'vitest';
import { genericFailureMessage, toErrorMessage } from './error-message';

describe('toErrorMessage', () => {
  it.each([
    ['a plain text is its own message', 'argument `path`: missing', 'argument `path`: missing'],
    ['an AppError gives its message', { kind: 'io', message: 'No such file' }, 'No such file'],
    ['an object with a message only', { message: 'boom' }, 'boom'],
    ['a kind alone gives the kind', { kind: 'io' }, 'io'],
    ['an older error gives its named member', { kind: 'export', Export: 'disk full' }, 'disk full'],
    ['the first present member decides', { kind: 'io', Io: 5, Format: 'bad' }, 'io'],
    ['a non-text message falls back to the kind', { kind: 'format', message: 7 }, 'format'],
    ['a number is unknown', 42, genericFailureMessage],
    ['null is unknown', null, genericFailureMessage],
    ['an object without kind or message is unknown', { code: 1 }, genericFailureMessage],
  ])('%s', (_name, error, expected) => {
    expect(toErrorMessage(error)).toBe(expected);
  });
});
