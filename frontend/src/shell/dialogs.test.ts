import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openFileDialog, saveFileDialog } from './dialogs';
import { installFakeShell, removeFakeShell, type FakeShell } from './fake-shell';

vi.mock('sonner', () => ({ toast: { error: vi.fn() } }));

const refusal = "The file's path is not valid UTF-8 and cannot be opened";
let shell: FakeShell;

beforeEach(() => {
  vi.clearAllMocks();
  shell = installFakeShell(() => null);
});
afterEach(removeFakeShell);

describe('the file dialogs', () => {
  it('answer the path chosen, or null when cancelled', async () => {
    shell.open.mockResolvedValueOnce('/work/a.vorelith.json');
    await expect(openFileDialog({})).resolves.toBe('/work/a.vorelith.json');
    await expect(saveFileDialog({})).resolves.toBeNull();
    expect(toast.error).not.toHaveBeenCalled();
  });

  it.each([
    ['open', () => openFileDialog({}), () => shell.open],
    ['save', () => saveFileDialog({}), () => shell.save],
  ])(
    '%s: a path the shell refuses shows its message and counts as cancelled',
    async (_, call, fake) => {
      fake().mockRejectedValueOnce(refusal);
      await expect(call()).resolves.toBeNull();
      expect(toast.error).toHaveBeenCalledWith(refusal);
    },
  );
});
