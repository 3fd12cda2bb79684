import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../commands/invoke-command';
import { fallbackDefaultProject } from '../../model/default-project';
import { isDesktopApp, saveFileDialog } from '../../shell';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { encodeCanvasPng, renderDieRegionsImage } from './die-regions-image';
import { exportDieRegionsImage } from './export-die-regions-image';

vi.mock('../../commands/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', () => ({ isDesktopApp: vi.fn(), saveFileDialog: vi.fn() }));
vi.mock('./die-regions-image', () => ({
  renderDieRegionsImage: vi.fn(),
  encodeCanvasPng: vi.fn(),
}));

// A signature and the two extreme byte values, which a signed or shortened copy would change.
const png = new Blob([new Uint8Array([137, 80, 78, 71, 0, 255])], { type: 'image/png' });

function openProject(projectName: string) {
  useProjectStore.getState().setProject({ ...fallbackDefaultProject(), projectName });
}

describe('exportDieRegionsImage', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    useProjectStore.setState({ project: null });
    useEditorStore.setState(initialEditorFields());
    vi.mocked(isDesktopApp).mockReturnValue(true);
    vi.mocked(renderDieRegionsImage).mockResolvedValue(document.createElement('canvas'));
    vi.mocked(encodeCanvasPng).mockResolvedValue(png);
  });

  it('fails without an open project', async () => {
    await expect(exportDieRegionsImage()).rejects.toThrow('No project is open');
    expect(renderDieRegionsImage).not.toHaveBeenCalled();
  });

  it("draws with the editor's display settings", async () => {
    openProject('Chip');
    useEditorStore.setState({
      displayMode: 'powerDensity',
      showLabels: false,
      discretePalette: 'bold',
      sequentialPalette: 'green',
      previewTemperatureC: 40,
      powerPreviewFactor: 3,
    });
    vi.mocked(saveFileDialog).mockResolvedValue(null);
    await exportDieRegionsImage();
    expect(renderDieRegionsImage).toHaveBeenCalledWith(
      {
        displayMode: 'powerDensity',
        showLabels: false,
        discretePalette: 'bold',
        sequentialPalette: 'green',
        previewTemperatureC: 40,
        powerPreviewFactor: 3,
      },
      useProjectStore.getState().project,
    );
  });

  it('writes nothing when the save dialog is cancelled', async () => {
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue(null);
    await expect(exportDieRegionsImage()).resolves.toBe(false);
    expect(saveFileDialog).toHaveBeenCalledWith({
      defaultPath: 'Chip_regions.png',
      filters: [{ name: 'PNG Image', extensions: ['png'] }],
    });
    expect(invokeCommand).not.toHaveBeenCalled();
  });

  it('starts the save dialog in the project file folder', async () => {
    openProject('Chip');
    useProjectStore.getState().setFilePath('/work/chips/a.vorelith.json');
    vi.mocked(saveFileDialog).mockResolvedValue(null);
    await exportDieRegionsImage();
    expect(saveFileDialog).toHaveBeenCalledWith({
      defaultPath: '/work/chips/Chip_regions.png',
      filters: [{ name: 'PNG Image', extensions: ['png'] }],
    });
  });

  it('writes the PNG bytes to the chosen path', async () => {
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    await expect(exportDieRegionsImage()).resolves.toBe(true);
    expect(invokeCommand).toHaveBeenCalledWith('vorelith_write_file_bytes', {
      path: '/home/me/chip.png',
      bytes: [137, 80, 78, 71, 0, 255],
    });
  });

  it('passes a failed write on', async () => {
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/read-only/chip.png');
    vi.mocked(invokeCommand).mockRejectedValue({ kind: 'io', message: 'Permission denied' });
    await expect(exportDieRegionsImage()).rejects.toEqual({
      kind: 'io',
      message: 'Permission denied',
    });
  });

  it('offers a download under the same name outside the desktop shell', async () => {
    vi.mocked(isDesktopApp).mockReturnValue(false);
    openProject('My die/2');
    const clicked: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      clicked.push(this.download);
    });
    await expect(exportDieRegionsImage()).resolves.toBe(true);
    expect(clicked).toEqual(['My_die_2_regions.png']);
    expect(saveFileDialog).not.toHaveBeenCalled();
  });
});
