import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { fallbackDefaultProject } from '../../model/default-project';
import { isDesktopApp, projectJson, saveFileDialog, WrittenArgs } from '../../shell';
import type { VorelithProject } from '../../model/project';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { dieRegionsPicture, drawPictureOnPage, encodeCanvasPng } from './die-regions-image';
import type { DieRegionsPicture } from './die-regions-picture';
import type { PictureReply } from './die-regions-picture-messages';
import {
  canDrawPictureOffThread,
  startPictureWorker,
  type PictureWorker,
} from './draw-picture-off-thread';
import { exportDieRegionsImage, pictureProgressMessage } from './export-die-regions-image';

vi.mock('sonner', () => ({ toast: { loading: vi.fn(() => 'progress'), dismiss: vi.fn() } }));
vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', async (importActual) => ({
  ...(await importActual<typeof import('../../shell')>()),
  isDesktopApp: vi.fn(),
  saveFileDialog: vi.fn(),
}));
vi.mock('./die-regions-image', () => ({
  dieRegionsPicture: vi.fn(),
  drawPictureOnPage: vi.fn(),
  encodeCanvasPng: vi.fn(),
}));
vi.mock('./draw-picture-off-thread', () => ({
  canDrawPictureOffThread: vi.fn(),
  startPictureWorker: vi.fn(),
}));

// The picture's worker: what it was asked to draw, and whether it was ended unused.
const worker = {
  draw: vi.fn<PictureWorker['draw']>(),
  stop: vi.fn<PictureWorker['stop']>(),
};
const drawPictureOffThread = worker.draw;

// A signature and the two extreme byte values, which a signed or shortened copy would change.
const pngBytes = [137, 80, 78, 71, 0, 255];
const png = new Blob([new Uint8Array(pngBytes)], { type: 'image/png' });
const picture = { width: 2400, height: 2400 } as DieRegionsPicture;

function openProject(projectName: string) {
  useProjectStore.getState().setProject({ ...fallbackDefaultProject(), projectName });
}

/** The arguments of the one write command sent, read back from their JSON text. */
function writtenArgs(): unknown {
  expect(invokeCommand).toHaveBeenCalledTimes(1);
  const [command, args] = vi.mocked(invokeCommand).mock.calls[0] ?? [];
  expect(command).toBe('vorelith_write_file_bytes');
  expect(args).toBeInstanceOf(WrittenArgs);
  return JSON.parse((args as WrittenArgs).json);
}

// Where the picture is drawn: in a worker, or on the page where no worker can draw it.
const drawers: [string, () => void][] = [
  ['on the page', () => vi.mocked(canDrawPictureOffThread).mockReturnValue(false)],
  [
    'by a worker that cannot draw off the page',
    () => {
      vi.mocked(canDrawPictureOffThread).mockReturnValue(true);
      vi.mocked(drawPictureOffThread).mockResolvedValue({ kind: 'unsupported' });
    },
  ],
  [
    'in a worker',
    () => {
      vi.mocked(canDrawPictureOffThread).mockReturnValue(true);
      vi.mocked(drawPictureOffThread).mockImplementation(async ({ path }) => ({
        kind: 'done',
        png,
        argsJson: path === null ? null : JSON.stringify({ path, bytes: pngBytes }),
        timings: { draw: 1, encode: 1, args: 1 },
      }));
    },
  ],
];

describe('exportDieRegionsImage', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    useProjectStore.setState({ project: null, filePath: null });
    localStorage.clear();
    useEditorStore.setState(initialEditorFields());
    vi.mocked(isDesktopApp).mockReturnValue(true);
    vi.mocked(canDrawPictureOffThread).mockReturnValue(false);
    vi.mocked(startPictureWorker).mockReturnValue(worker);
    vi.mocked(dieRegionsPicture).mockResolvedValue(picture);
    vi.mocked(drawPictureOnPage).mockReturnValue(document.createElement('canvas'));
    vi.mocked(encodeCanvasPng).mockResolvedValue(png);
  });

  it('fails without an open project', async () => {
    await expect(exportDieRegionsImage()).rejects.toThrow('No project is open');
    expect(dieRegionsPicture).not.toHaveBeenCalled();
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
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    await exportDieRegionsImage();
    expect(dieRegionsPicture).toHaveBeenCalledWith(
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

  it('opens the save dialog before anything is drawn, and draws nothing when it is cancelled', async () => {
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue(null);
    await expect(exportDieRegionsImage()).resolves.toBe(false);
    expect(saveFileDialog).toHaveBeenCalledWith({
      defaultPath: 'Chip_regions.png',
      filters: [{ name: 'PNG Image', extensions: ['png'] }],
    });
    expect(dieRegionsPicture).not.toHaveBeenCalled();
    expect(invokeCommand).not.toHaveBeenCalled();
    expect(toast.loading).not.toHaveBeenCalled();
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

  it('starts the worker while the save dialog is open, and ends it when the dialog is cancelled', async () => {
    vi.mocked(canDrawPictureOffThread).mockReturnValue(true);
    openProject('Chip');
    let choose: (path: string | null) => void = () => {};
    vi.mocked(saveFileDialog).mockReturnValue(new Promise((resolve) => (choose = resolve)));
    const exported = exportDieRegionsImage();
    expect(startPictureWorker).toHaveBeenCalled();
    choose(null);
    await expect(exported).resolves.toBe(false);
    expect(worker.stop).toHaveBeenCalled();
    expect(drawPictureOffThread).not.toHaveBeenCalled();
  });

  it.each(drawers)('writes the PNG bytes to the chosen path, drawn %s', async (_name, drawer) => {
    drawer();
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    await expect(exportDieRegionsImage()).resolves.toBe(true);
    expect(writtenArgs()).toEqual({ path: '/home/me/chip.png', bytes: pngBytes });
    // The metrics are asked for once, also when the page draws what the worker could not.
    expect(dieRegionsPicture).toHaveBeenCalledTimes(1);
  });

  it('hands the worker the picture, the project as JSON text and the path', async () => {
    drawers[2]?.[1]();
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    await exportDieRegionsImage();
    expect(drawPictureOffThread).toHaveBeenCalledWith({
      picture,
      projectJson: expect.any(Uint8Array) as Uint8Array,
      path: '/home/me/chip.png',
    });
    const sent = drawPictureOffThread.mock.calls[0]?.[0].projectJson;
    expect(new TextDecoder().decode(sent)).toBe(
      projectJson(useProjectStore.getState().project as VorelithProject).join(''),
    );
    expect(drawPictureOnPage).not.toHaveBeenCalled();
  });

  it('shows the progress toast while the picture is made, and takes it away once it is written', async () => {
    drawers[2]?.[1]();
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    let answer: (reply: PictureReply) => void = () => {};
    vi.mocked(drawPictureOffThread).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const exported = exportDieRegionsImage();
    await vi.waitFor(() => expect(drawPictureOffThread).toHaveBeenCalled());
    expect(toast.loading).toHaveBeenCalledWith(pictureProgressMessage);
    expect(toast.dismiss).not.toHaveBeenCalled();
    answer({ kind: 'done', png, argsJson: '{}', timings: { draw: 1, encode: 1, args: 1 } });
    await expect(exported).resolves.toBe(true);
    expect(toast.dismiss).toHaveBeenCalledWith('progress');
  });

  it("fails with the worker's message, and takes the progress toast away", async () => {
    vi.mocked(canDrawPictureOffThread).mockReturnValue(true);
    vi.mocked(drawPictureOffThread).mockResolvedValue({
      kind: 'failed',
      message: 'Failed to encode image',
    });
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/home/me/chip.png');
    await expect(exportDieRegionsImage()).rejects.toThrow('Failed to encode image');
    expect(invokeCommand).not.toHaveBeenCalled();
    expect(toast.dismiss).toHaveBeenCalledWith('progress');
  });

  it('passes a failed write on', async () => {
    openProject('Chip');
    vi.mocked(saveFileDialog).mockResolvedValue('/read-only/chip.png');
    vi.mocked(invokeCommand).mockRejectedValue({ kind: 'io', message: 'Permission denied' });
    await expect(exportDieRegionsImage()).rejects.toEqual({
      kind: 'io',
      message: 'Permission denied',
    });
    expect(toast.dismiss).toHaveBeenCalledWith('progress');
  });

  it.each(drawers)(
    'offers a download under the same name outside the desktop shell, drawn %s',
    async (_name, drawer) => {
      drawer();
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
      expect(invokeCommand).not.toHaveBeenCalled();
    },
  );
});
