import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { NewProjectFields } from '../documents/new-project';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { NewProjectDialog } from './NewProjectDialog';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const labels: Record<keyof NewProjectFields, string> = {
  name: 'Project Name',
  lengthMm: 'Length (mm)',
  widthMm: 'Width (mm)',
  thicknessMm: 'Thickness (mm)',
  gridN: 'Grid N',
};

// The back end's grid rules, as far as the dialog meets them.
function computeGrid(args: Record<string, unknown>) {
  const { lengthXMm, widthYMm, longestEdgeCount } = args as {
    lengthXMm: number;
    widthYMm: number;
    longestEdgeCount: number;
  };
  // The argument reader's own text for a count that is no unsigned 32-bit integer.
  if (!Number.isInteger(longestEdgeCount) || longestEdgeCount < 0 || longestEdgeCount > 0xffffffff)
    throw `invalid args \`longestEdgeCount\`: invalid value: integer \`${longestEdgeCount}\`, expected u32`;
  if (!(longestEdgeCount >= 1 && longestEdgeCount <= 1000))
    throw { kind: 'invalidInput', message: 'Grid count N must be in the range 1..1000' };
  if (!(lengthXMm > 0 && widthYMm > 0))
    throw { kind: 'invalidInput', message: 'Die dimensions must be greater than 0' };
  const cell = Math.max(lengthXMm, widthYMm) / longestEdgeCount / 1000;
  return { longestEdgeCount, nx: 1, ny: 1, cellSizeXM: cell, cellSizeYM: cell, snapEnabled: true };
}

let shell: FakeShell;
const project = () => useProjectStore.getState().project;
const dialog = () => screen.findByTestId('new-project-dialog');
const field = (key: keyof NewProjectFields) =>
  screen.getByLabelText(labels[key]) as HTMLInputElement;
const type = (changes: Partial<NewProjectFields>) => {
  for (const [key, value] of Object.entries(changes))
    fireEvent.change(field(key as keyof NewProjectFields), { target: { value } });
};
const press = async (name: string) => {
  await act(async () =>
    within(await dialog())
      .getByRole('button', { name })
      .click(),
  );
};

beforeEach(() => {
  vi.clearAllMocks();
  shell = installFakeShell((cmd, args) => {
    if (cmd === 'vorelith_default_project') return fallbackDefaultProject();
    if (cmd === 'vorelith_compute_grid') return computeGrid(args);
    throw new Error(`unexpected command ${cmd}`);
  });
  useProjectStore.getState().setProject({ ...fallbackDefaultProject(), projectName: 'Old' });
  useAppViewStore.getState().openDialog('new-project');
});
afterEach(removeFakeShell);

describe('the New Project dialog', () => {
  it('shows its five fields with their initial texts', async () => {
    render(<NewProjectDialog />);
    expect(within(await dialog()).getByText('New Project')).toBeTruthy();
    expect(Object.keys(labels).map((key) => field(key as keyof NewProjectFields).value)).toEqual([
      'Untitled',
      '42.5',
      '42.5',
      '0.8',
      '10',
    ]);
  });

  it.each<[string, Partial<NewProjectFields>, object, object]>([
    [
      'typed values, Grid N rounded half up',
      { name: 'Chip A', lengthMm: '30', widthMm: '20,5 mm', thicknessMm: '0.5', gridN: '2.5' },
      { lengthXMm: 30, widthYMm: 20.5, longestEdgeCount: 3 },
      { projectName: 'Chip A', die: { name: 'Chip A', lengthXM: 0.03, widthYM: 0.0205 } },
    ],
    [
      'unreadable and empty fields take the initial numbers',
      { name: '', lengthMm: 'abc', widthMm: '', thicknessMm: 'x', gridN: '' },
      { lengthXMm: 42.5, widthYMm: 42.5, longestEdgeCount: 10 },
      {
        projectName: '',
        die: { name: '', lengthXM: 0.0425, widthYM: 0.0425, thicknessZM: 0.0008 },
      },
    ],
    [
      'a zero thickness passes',
      { thicknessMm: '0' },
      { lengthXMm: 42.5, widthYMm: 42.5, longestEdgeCount: 10 },
      { projectName: 'Untitled', die: { thicknessZM: 0 } },
    ],
  ])('creates the project from %s and closes', async (_, typed, gridArgs, created) => {
    render(<NewProjectDialog />);
    await dialog();
    type(typed);
    await press('Create');
    expect(shell.calls('vorelith_compute_grid')).toEqual([gridArgs]);
    expect(project()).toMatchObject({ ...created, regions: [], leakageModels: [] });
    expect(useProjectStore.getState().filePath).toBeNull();
    expect(useAppViewStore.getState().activeDialog).toBeNull();
  });

  it.each<[string, Partial<NewProjectFields>, string]>([
    ['Grid N 0', { gridN: '0' }, 'Grid count N must be in the range 1..1000'],
    [
      'Grid N 1000.5, rounded to 1001',
      { gridN: '1000.5' },
      'Grid count N must be in the range 1..1000',
    ],
    ['Grid N -3', { gridN: '-3' }, 'Grid count N must be in the range 1..1000'],
    ['Grid N 5000000000', { gridN: '5000000000' }, 'Grid count N must be in the range 1..1000'],
    ['a negative width', { widthMm: '-5' }, 'Die dimensions must be greater than 0'],
    ['a zero length', { lengthMm: '0' }, 'Die dimensions must be greater than 0'],
  ])('stays open with the open document unchanged for %s', async (_, typed, message) => {
    render(<NewProjectDialog />);
    await dialog();
    type(typed);
    await press('Create');
    expect(toast.error).toHaveBeenCalledWith(message);
    expect(project()?.projectName).toBe('Old');
    expect(useAppViewStore.getState().activeDialog).toBe('new-project');
    // The user can correct the field and try again.
    expect(
      (within(await dialog()).getByRole('button', { name: 'Create' }) as HTMLButtonElement)
        .disabled,
    ).toBe(false);
  });

  it('creates on Enter in a field', async () => {
    render(<NewProjectDialog />);
    await dialog();
    type({ name: 'By Enter' });
    await act(async () => fireEvent.submit(field('name').form as HTMLFormElement));
    expect(project()?.projectName).toBe('By Enter');
  });

  it('Cancel closes without a command and keeps the typed texts for the next opening', async () => {
    render(<NewProjectDialog />);
    await dialog();
    type({ name: 'Draft', gridN: '20' });
    await press('Cancel');
    expect(useAppViewStore.getState().activeDialog).toBeNull();
    expect(shell.invoke).not.toHaveBeenCalled();
    expect(project()?.projectName).toBe('Old');
    act(() => useAppViewStore.getState().openDialog('new-project'));
    await dialog();
    expect([field('name').value, field('gridN').value]).toEqual(['Draft', '20']);
  });
});
