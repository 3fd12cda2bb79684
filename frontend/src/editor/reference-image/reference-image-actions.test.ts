import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { isCommandEnabled, runCommand } from '../../runner/run-command';
import { fallbackDefaultProject } from '../../model/default-project';
import { isDesktopApp, openFileDialog } from '../../shell';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { resetImageCache } from '../../operations/reference-image/image-cache';
import { loadPicture } from '../../operations/reference-image/load-picture';
// Registers the entries that the runner runs by id.
import '../../commands/registry';

vi.mock('../../operations/reference-image/load-picture', () => ({ loadPicture: vi.fn() }));
vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', () => ({
  isDesktopApp: vi.fn(),
  openFileDialog: vi.fn(),
  assetUrl: (path: string) => `asset:${path}`,
}));
vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const picture = { complete: true, naturalWidth: 1000, naturalHeight: 500 } as HTMLImageElement;
const image = () => useProjectStore.getState().project?.uiState.referenceImage;

beforeEach(() => {
  vi.mocked(isDesktopApp).mockReturnValue(true);
  vi.mocked(openFileDialog).mockReset().mockResolvedValue('/photos/floor plan.png');
  vi.mocked(invokeCommand).mockReset().mockResolvedValue({ path: '/photos/floor plan.png' });
  vi.mocked(loadPicture).mockReset().mockResolvedValue(picture);
  vi.mocked(toast.success).mockReset();
  vi.mocked(toast.error).mockReset();
  useEditorStore.setState(initialEditorFields());
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    die: { ...fallbackDefaultProject().die, lengthXM: 0.0425, widthYM: 0.0425 },
  });
  resetImageCache();
});

describe('importing and clearing the reference image', () => {
  it('checks the chosen file, places the picture over the die and selects it', async () => {
    useEditorStore.getState().setSelectedRegionIds(new Set(['r1']));
    await runCommand('view.importReferenceImage');
    expect(openFileDialog).toHaveBeenCalledWith({
      filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'webp', 'bmp', 'gif'] }],
      multiple: false,
    });
    expect(invokeCommand).toHaveBeenCalledWith('vorelith_read_image_file', {
      path: '/photos/floor plan.png',
    });
    expect(loadPicture).toHaveBeenCalledWith('asset:/photos/floor plan.png');
    expect(image()).toMatchObject({
      sourcePath: '/photos/floor plan.png',
      fileName: 'floor plan.png',
      widthM: 0.0425,
      heightM: 0.02125,
      opacity: 0.45,
    });
    expect(image()?.originYM).toBeCloseTo(0.010625, 12);
    expect(useProjectStore.getState().lastCommitLabel).toBe('import-reference-image');
    expect(useEditorStore.getState()).toMatchObject({ referenceImageSelected: true });
    expect(useEditorStore.getState().selectedRegionIds.size).toBe(0);
    expect(toast.success).toHaveBeenCalledWith('Reference image imported');
  });

  it.each<[string, () => void, string | null]>([
    ['the dialog is cancelled', () => vi.mocked(openFileDialog).mockResolvedValue(null), null],
    [
      'the back end refuses the file',
      () =>
        vi.mocked(invokeCommand).mockRejectedValue({ kind: 'io', message: 'Image file not found' }),
      null,
    ],
    [
      'the picture cannot be loaded',
      () => vi.mocked(loadPicture).mockRejectedValue(new Error('x')),
      'Failed to load reference image',
    ],
  ])('leaves the project unchanged when %s', async (_, arrange, error) => {
    arrange();
    await runCommand('view.importReferenceImage');
    expect(image()).toBeFalsy();
    expect(useProjectStore.getState().past).toHaveLength(0);
    if (error) expect(toast.error).toHaveBeenCalledWith(error);
    else expect(toast.error).not.toHaveBeenCalled();
  });

  it('clears the image as an undoable step and deselects it', async () => {
    expect(isCommandEnabled('view.clearReferenceImage')).toBe(false);
    await runCommand('view.importReferenceImage');
    const imported = image();
    expect(isCommandEnabled('view.clearReferenceImage')).toBe(true);
    await runCommand('view.clearReferenceImage');
    expect(image()).toBeNull();
    expect(useEditorStore.getState().referenceImageSelected).toBe(false);
    expect(useProjectStore.getState().lastCommitLabel).toBe('clear-reference-image');
    expect(toast.success).toHaveBeenLastCalledWith('Reference image cleared');
    useProjectStore.getState().undo();
    expect(image()).toEqual(imported);
    useProjectStore.getState().redo();
    expect(image()).toBeNull();
  });

  it('toggles the visibility as an undoable step', async () => {
    await runCommand('view.importReferenceImage');
    await runCommand('view.toggleReferenceImage');
    expect(image()?.visible).toBe(false);
    expect(useProjectStore.getState().lastCommitLabel).toBe('toggle-reference-image');
  });
});
