import { beforeEach, describe, expect, it, vi } from 'vitest';
import { chooseSavePath } from './dialog-paths';
import { exportToFile } from './export-to-file';

vi.mock('sonner', () => ({ toast: { error: vi.fn() } }));
vi.mock('./dialog-paths', () => ({ chooseSavePath: vi.fn() }));

const helper = { stop: vi.fn() };
const write = vi.fn<(path: string, used: typeof helper | null) => Promise<string>>();
const announce = vi.fn();

function exportWithHelper() {
  return exportToFile({
    saveAs: { name: 'a.png', filters: [] },
    whileChoosing: () => helper,
    write,
    announce,
  });
}

beforeEach(() => {
  vi.clearAllMocks();
  write.mockResolvedValue('written');
});

describe("exportToFile's helper, started while the dialog is open", () => {
  it('is stopped when the dialog fails, whose failure is passed on with nothing written', async () => {
    const failure = new Error('no dialog');
    vi.mocked(chooseSavePath).mockRejectedValue(failure);
    await expect(exportWithHelper()).rejects.toBe(failure);
    expect(helper.stop).toHaveBeenCalledTimes(1);
    expect(write).not.toHaveBeenCalled();
  });

  it('is handed to the write and left running', async () => {
    vi.mocked(chooseSavePath).mockResolvedValue('/out/a.png');
    await expect(exportWithHelper()).resolves.toBe(true);
    expect(write).toHaveBeenCalledWith('/out/a.png', helper);
    expect(announce).toHaveBeenCalledWith('written');
    expect(helper.stop).not.toHaveBeenCalled();
  });
});
