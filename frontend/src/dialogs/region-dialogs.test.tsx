import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { invokeCommand } from '../backend/invoke-command';
import { runCommand } from '../runner/run-command';
import { editor, openProject, region, regions } from '../editor/interaction/interaction-fixtures';
import { testGrid, testRegion } from '../editor/render/scene-fixtures';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { GridSettingsDialog } from './GridSettingsDialog';
import { MergeConflictDialog } from './MergeConflictDialog';
import { RenameRegionDialog } from './RenameRegionDialog';
import { SplitRegionDialog } from './SplitRegionDialog';
import { positionMessage } from './SplitRegionForm';
// Registers the entries that the runner runs by id.
import '../commands/registry';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));
vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);
const activeDialog = () => useAppViewStore.getState().activeDialog;

function renderDialogs() {
  render(
    <>
      <SplitRegionDialog />
      <RenameRegionDialog />
      <MergeConflictDialog />
      <GridSettingsDialog />
    </>,
  );
}

async function open(commandId: string, dialogId: string) {
  await act(() => runCommand(commandId));
  return screen.findByTestId(`${dialogId}-dialog`);
}

function typeInto(dialog: HTMLElement, label: string, text: string) {
  fireEvent.change(within(dialog).getByLabelText(label), { target: { value: text } });
}

const button = (dialog: HTMLElement, name: string) =>
  within(dialog).getByRole('button', { name }) as HTMLButtonElement;

beforeEach(() => {
  vi.clearAllMocks();
  useAppViewStore.setState({ activeDialog: null });
  openProject([testRegion({ id: 'a', name: 'Core' }), testRegion({ id: 'b' })]);
  editor().setSelectedRegionIds(new Set(['a']));
  renderDialogs();
});

describe('the Rename Region dialog', () => {
  it('disables OK for blanks and stores the trimmed name', async () => {
    const dialog = await open('region.rename', 'rename-region');
    expect((within(dialog).getByLabelText('Name') as HTMLInputElement).value).toBe('Core');
    typeInto(dialog, 'Name', '   ');
    expect(button(dialog, 'OK').disabled).toBe(true);
    typeInto(dialog, 'Name', ' A ');
    fireEvent.click(button(dialog, 'OK'));
    expect(region('a')?.name).toBe('A');
    await waitFor(() => expect(activeDialog()).toBeNull());
  });

  it.each([
    ['deselected', () => editor().setSelectedRegionIds(new Set())],
    [
      'removed',
      () =>
        useProjectStore.getState().commit('delete-regions', (project) => ({
          ...project,
          regions: project.regions.filter((r) => r.id !== 'a'),
        })),
    ],
  ])(
    'closes when its region is %s while it is open, and stays closed on a new selection',
    async (_, loseRegion) => {
      await open('region.rename', 'rename-region');
      act(loseRegion);
      expect(activeDialog()).toBeNull();
      act(() => editor().setSelectedRegionIds(new Set(['b'])));
      expect(screen.queryByTestId('rename-region-dialog')).toBeNull();
    },
  );
});

describe('the Split Region dialog', () => {
  it('names the region and splits at 0 mm when the position is left empty', async () => {
    const dialog = await open('region.split', 'split-region');
    expect(within(dialog).getByText('Split Region — Core')).toBeTruthy();
    invoke.mockResolvedValueOnce([testRegion({ id: 'a1' }), testRegion({ id: 'a2' })]);
    fireEvent.click(button(dialog, 'Split'));
    await waitFor(() => expect(activeDialog()).toBeNull());
    expect(invoke).toHaveBeenCalledWith('vorelith_split_region', {
      region: expect.objectContaining({ id: 'a' }),
      line: { kind: 'vertical', positionM: 0, gridIndex: null, start: null, end: null },
      mode: 'byArea',
    });
    expect(regions().map((r) => r.id)).toEqual(['b', 'a1', 'a2']);
  });

  it('sends a horizontal line at the typed position in metres', async () => {
    const dialog = await open('region.split', 'split-region');
    fireEvent.change(within(dialog).getByLabelText('Split Direction'), {
      target: { value: 'horizontal' },
    });
    typeInto(dialog, 'Position (mm)', '2,5');
    invoke.mockResolvedValueOnce([testRegion({ id: 'a1' })]);
    fireEvent.click(button(dialog, 'Split'));
    await waitFor(() => expect(activeDialog()).toBeNull());
    expect(invoke.mock.calls[0]?.[1]).toMatchObject({
      line: { kind: 'horizontal', positionM: 0.0025 },
    });
  });

  it('keeps the dialog open and sends nothing for a position that is no length', async () => {
    const dialog = await open('region.split', 'split-region');
    typeInto(dialog, 'Position (mm)', 'abc');
    fireEvent.click(button(dialog, 'Split'));
    expect(toast.error).toHaveBeenCalledWith(positionMessage);
    expect(invoke).not.toHaveBeenCalled();
    expect(activeDialog()).toBe('split-region');
  });

  it('keeps its buttons when the region goes while it is open, and splits nothing', async () => {
    const dialog = await open('region.split', 'split-region');
    act(() => editor().setSelectedRegionIds(new Set()));
    expect(within(dialog).getByRole('heading').textContent).toBe('Split Region — ');
    fireEvent.click(button(dialog, 'Split'));
    await waitFor(() => expect(button(dialog, 'Split').disabled).toBe(false));
    expect(invoke).not.toHaveBeenCalled();
    expect(activeDialog()).toBe('split-region');
    fireEvent.click(button(dialog, 'Cancel'));
    expect(activeDialog()).toBeNull();
  });

  it('stays open when the back end refuses', async () => {
    const dialog = await open('region.split', 'split-region');
    invoke.mockRejectedValueOnce({
      kind: 'geometry',
      message: 'Split produced no valid sub-regions',
    });
    fireEvent.click(button(dialog, 'Split'));
    await waitFor(() => expect(button(dialog, 'Split').disabled).toBe(false));
    expect(activeDialog()).toBe('split-region');
    expect(regions()).toHaveLength(2);
  });
});

describe('the Grid Settings dialog', () => {
  it('shows the count and the cell size, and applies a rounded count', async () => {
    const dialog = await open('grid.settings', 'grid-settings');
    expect(
      (within(dialog).getByLabelText('Grid count on longest edge (N)') as HTMLInputElement).value,
    ).toBe('10');
    expect(within(dialog).getByTestId('grid-cell-size').textContent).toBe(
      'Current cell size: 1 × 1 mm',
    );
    typeInto(dialog, 'Grid count on longest edge (N)', '12.6');
    invoke.mockResolvedValueOnce({ ...testGrid, longestEdgeCount: 13, nx: 13, ny: 13 });
    fireEvent.click(button(dialog, 'Apply'));
    await waitFor(() => expect(activeDialog()).toBeNull());
    expect(invoke).toHaveBeenCalledWith('vorelith_compute_grid', {
      lengthXMm: 10,
      widthYMm: 10,
      longestEdgeCount: 13,
    });
    expect(useProjectStore.getState().project?.grid.nx).toBe(13);
  });

  it.each(['0.5', 'abc'])('does nothing for %j', async (text) => {
    const dialog = await open('grid.settings', 'grid-settings');
    typeInto(dialog, 'Grid count on longest edge (N)', text);
    fireEvent.click(button(dialog, 'Apply'));
    expect(invoke).not.toHaveBeenCalled();
    expect(activeDialog()).toBe('grid-settings');
  });

  it('stays open when the back end refuses the count', async () => {
    const dialog = await open('grid.settings', 'grid-settings');
    typeInto(dialog, 'Grid count on longest edge (N)', '1001');
    invoke.mockRejectedValueOnce({
      kind: 'invalidInput',
      message: 'Grid count N must be in the range 1..1000',
    });
    fireEvent.click(button(dialog, 'Apply'));
    await waitFor(() => expect(button(dialog, 'Apply').disabled).toBe(false));
    expect(activeDialog()).toBe('grid-settings');
    expect(useProjectStore.getState().project?.grid).toEqual(testGrid);
  });
});

describe('the Merge Conflict dialog', () => {
  it('opens after a refused merge and closes with OK', async () => {
    editor().setSelectedRegionIds(new Set(['a', 'b']));
    invoke.mockRejectedValueOnce({
      kind: 'invalidInput',
      message: 'Only grid-generated regions can be merged',
    });
    await act(() => runCommand('region.merge'));
    const dialog = await screen.findByTestId('merge-conflict-dialog');
    expect(dialog.textContent).toContain(
      'The selected regions cannot be merged. Ensure they are adjacent and have no overlap conflicts.',
    );
    fireEvent.click(button(dialog, 'OK'));
    expect(activeDialog()).toBeNull();
  });
});
