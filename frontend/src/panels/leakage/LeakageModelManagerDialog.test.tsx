import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { runCommand } from '../../runner/run-command';
import { testRegion } from '../../editor/render/scene-fixtures';
import { fallbackDefaultProject } from '../../model/default-project';
import type { LeakageModel, VorelithProject } from '../../model/project';
import { useAppViewStore } from '../../stores/app-view-store';
import { useProjectStore } from '../../stores/project-store';
import { ThemeProvider } from '../../ui/theme/ThemeProvider';
import { LeakageModelManagerDialog } from './LeakageModelManagerDialog';
// Registers the entries that the runner runs by id.
import '../../commands/registry';

vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const invoke = vi.mocked(invokeCommand);

const model = (id: string, name: string): LeakageModel => ({
  type: 'analytical',
  id,
  name,
  referenceTemperatureK: 293.15,
  referencePowerW: 1,
  exponentN: 1,
  gammaPerK: 0.01,
  criticalTemperatureK: 473.15,
});

function project(): VorelithProject {
  const open = useProjectStore.getState().project;
  if (!open) throw new Error('no project');
  return open;
}

function withModels(models: LeakageModel[], boundTo: (string | null)[] = []) {
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    leakageModels: models,
    regions: boundTo.map((leakageModelId, k) =>
      testRegion({ id: `r${k}`, name: `R${k}`, leakageModelId }),
    ),
  });
}

const dialog = () => screen.getByTestId('leakage-model-dialog');
const choices = () => within(screen.getByTestId('leakage-model-choices'));
const nameField = () => within(dialog()).getAllByLabelText('Name')[0] as HTMLInputElement;
const selectedChoice = () =>
  within(screen.getByTestId('leakage-model-choices'))
    .getAllByRole('button')
    .filter((button) => button.getAttribute('aria-current') === 'true')
    .map((button) => button.textContent);

function showManager() {
  render(
    <ThemeProvider>
      <LeakageModelManagerDialog />
    </ThemeProvider>,
  );
}

beforeEach(() => {
  invoke.mockReset();
  invoke.mockReturnValue(new Promise(() => undefined));
  vi.mocked(toast.error).mockReset();
  vi.mocked(toast.success).mockReset();
  useAppViewStore.setState({ activeDialog: null, leakageModelDialogSelection: null });
  withModels([model('m1', 'Core'), model('m2', 'Cache')]);
});

describe('the model manager', () => {
  it.each<[string, () => Promise<void> | void, string]>([
    ['the manager entry selects the first model', () => runCommand('leakage.manage'), 'Core'],
    ['a new table model opens a new form', () => runCommand('leakage.newTable'), '+ New'],
    ['a new analytical model opens a new form', () => runCommand('leakage.newAnalytical'), '+ New'],
    [
      'a model asked for by id selects it',
      () => useAppViewStore.getState().openLeakageModelDialog('m2'),
      'Cache',
    ],
    [
      'an id of no model selects the first',
      () => useAppViewStore.getState().openLeakageModelDialog('gone'),
      'Core',
    ],
  ])('%s', async (_, open, selected) => {
    showManager();
    await act(async () => open());
    expect(selectedChoice()).toEqual([selected]);
    const activeTab = within(dialog()).getByRole('tab', { selected: true });
    if (selected === '+ New') {
      expect(activeTab.textContent).toBe('Analytical');
      expect(nameField().value).toBe('New_Model');
    } else {
      expect(nameField().value).toBe(selected);
    }
  });

  it('creates a model as one undo step, selects it and stays open', async () => {
    showManager();
    await act(async () => runCommand('leakage.newAnalytical'));
    fireEvent.change(nameField(), { target: { value: 'Logic' } });
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Create' }));
    expect(project().leakageModels.map((m) => m.name)).toEqual(['Core', 'Cache', 'Logic']);
    expect(useProjectStore.getState().past).toHaveLength(1);
    expect(useProjectStore.getState().lastCommitLabel).toBe('add-leakage-model');
    expect(toast.success).toHaveBeenCalledWith('Model created');
    expect(selectedChoice()).toEqual(['Logic']);
    expect(within(dialog()).getByRole('button', { name: 'Save' })).toBeTruthy();
    expect(useAppViewStore.getState().activeDialog).toBe('leakage-model');
  });

  it('refuses to save a field that is no number, naming it, and commits nothing', async () => {
    showManager();
    await act(async () => runCommand('leakage.manage'));
    fireEvent.change(within(dialog()).getAllByLabelText('T0 (°C)')[0] as HTMLElement, {
      target: { value: 'warm' },
    });
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
    expect(toast.error).toHaveBeenCalledWith('T0 (°C) must be a number');
    expect(useProjectStore.getState().past).toHaveLength(0);
  });

  it('returns a table value left as a text that is no number to its value before, saying why', async () => {
    withModels([
      {
        type: 'table',
        id: 't1',
        name: 'Table',
        referenceTemperatureK: 293.15,
        referencePowerW: 1,
        points: [
          { temperatureK: 298.15, multiplier: 1 },
          { temperatureK: 308.15, multiplier: 2 },
        ],
        extrapolation: 'clamp',
        criticalTemperatureK: 473.15,
      },
    ]);
    showManager();
    await act(async () => runCommand('leakage.manage'));
    const multiplier = within(dialog()).getByLabelText<HTMLInputElement>('Multiplier, row 2');
    fireEvent.focus(multiplier);
    for (const text of ['1', '1e', '1e4', '1e40', '1e400']) {
      fireEvent.change(multiplier, { target: { value: text } });
    }
    fireEvent.blur(multiplier);
    expect(multiplier.value).toBe('2');
    expect(toast.error).toHaveBeenCalledWith('Multiplier, row 2 must be a number');
    fireEvent.focus(multiplier);
    fireEvent.change(multiplier, { target: { value: '2,5' } });
    fireEvent.blur(multiplier);
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
    const saved = project().leakageModels[0];
    expect(saved?.type === 'table' && saved.points.map((point) => point.multiplier)).toEqual([
      1, 2.5,
    ]);
  });

  it('saves the selected entry only when two entries carry the same id', async () => {
    withModels([model('same', 'First'), model('same', 'Second')]);
    showManager();
    await act(async () => runCommand('leakage.manage'));
    fireEvent.click(choices().getByRole('button', { name: 'Second' }));
    fireEvent.change(nameField(), { target: { value: 'Renamed' } });
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
    expect(project().leakageModels.map((m) => m.name)).toEqual(['First', 'Renamed']);
    expect(toast.success).toHaveBeenCalledWith('Model updated');
    expect(selectedChoice()).toEqual(['Renamed']);
  });

  it.each<[string, (string | null)[], string, string]>([
    [
      'bound to three regions',
      ['m1', 'm2', 'm1', null, 'm1'],
      'Delete "Core"? 3 region(s) reference this model and will be unbound.',
      'Model deleted and unbound from 3 region(s)',
    ],
    ['bound to no region', ['m2'], 'Delete "Core"?', 'Model deleted'],
  ])('deletes a model %s after asking', async (_, boundTo, question, message) => {
    withModels([model('m1', 'Core'), model('m2', 'Cache')], boundTo);
    showManager();
    await act(async () => runCommand('leakage.manage'));
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
    const confirmation = await screen.findByTestId('delete-model-dialog');
    expect(within(confirmation).getByText(question)).toBeTruthy();
    fireEvent.click(within(confirmation).getByRole('button', { name: 'Delete' }));
    expect(project().leakageModels.map((m) => m.name)).toEqual(['Cache']);
    expect(project().regions.map((region) => region.leakageModelId)).toEqual(
      boundTo.map((id) => (id === 'm1' ? null : id)),
    );
    expect(useProjectStore.getState().lastCommitLabel).toBe('delete-leakage-model');
    expect(toast.success).toHaveBeenCalledWith(message);
    await waitFor(() => expect(selectedChoice()).toEqual(['+ New']));
  });

  it('deletes only the selected entry of two that carry one id', async () => {
    withModels([model('same', 'First'), model('same', 'Second')]);
    showManager();
    await act(async () => runCommand('leakage.manage'));
    fireEvent.click(choices().getByRole('button', { name: 'Second' }));
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
    const confirmation = await screen.findByTestId('delete-model-dialog');
    fireEvent.click(within(confirmation).getByRole('button', { name: 'Delete' }));
    expect(project().leakageModels.map((m) => m.name)).toEqual(['First']);
  });

  it('changes nothing when the delete is cancelled', async () => {
    withModels([model('m1', 'Core')], ['m1']);
    showManager();
    await act(async () => runCommand('leakage.manage'));
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
    const confirmation = await screen.findByTestId('delete-model-dialog');
    fireEvent.click(within(confirmation).getByRole('button', { name: 'Cancel' }));
    expect(project().leakageModels).toHaveLength(1);
    expect(project().regions[0]?.leakageModelId).toBe('m1');
    expect(useProjectStore.getState().past).toHaveLength(0);
  });

  describe('while the list changes under it', () => {
    const undo = () => act(() => useProjectStore.getState().undo());
    const redo = () => act(() => useProjectStore.getState().redo());
    const modelNames = () => project().leakageModels.map((m) => m.name);

    beforeEach(() => withModels([model('m1', 'Core'), model('m2', 'Cache'), model('m3', 'Logic')]));

    it('keeps the shown model by its id, and Save replaces that model only', async () => {
      showManager();
      await act(async () => runCommand('leakage.manage'));
      fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
      const confirmation = await screen.findByTestId('delete-model-dialog');
      fireEvent.click(within(confirmation).getByRole('button', { name: 'Delete' }));
      fireEvent.click(choices().getByRole('button', { name: 'Logic' }));
      undo();
      expect(modelNames()).toEqual(['Core', 'Cache', 'Logic']);
      expect(selectedChoice()).toEqual(['Logic']);
      expect(nameField().value).toBe('Logic');
      fireEvent.change(nameField(), { target: { value: 'Logic 2' } });
      fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
      expect(modelNames()).toEqual(['Core', 'Cache', 'Logic 2']);
      expect(project().leakageModels.map((m) => m.id)).toEqual(['m1', 'm2', 'm3']);
    });

    it('shows the first model when the shown one is gone, and keeps it when it comes back', async () => {
      showManager();
      await act(async () => runCommand('leakage.newAnalytical'));
      fireEvent.change(nameField(), { target: { value: 'Added' } });
      fireEvent.click(within(dialog()).getByRole('button', { name: 'Create' }));
      expect(selectedChoice()).toEqual(['Added']);
      undo();
      expect([selectedChoice(), nameField().value]).toEqual([['Core'], 'Core']);
      redo();
      expect([selectedChoice(), nameField().value]).toEqual([['Core'], 'Core']);
      withModels([]);
      await waitFor(() => expect(selectedChoice()).toEqual(['+ New']));
    });

    it('shows the stored values again when an undo changes the shown model', async () => {
      showManager();
      await act(async () => useAppViewStore.getState().openLeakageModelDialog('m2'));
      fireEvent.change(nameField(), { target: { value: 'Cache 2' } });
      fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
      expect(nameField().value).toBe('Cache 2');
      undo();
      expect([selectedChoice(), nameField().value]).toEqual([['Cache'], 'Cache']);
      fireEvent.click(within(dialog()).getByRole('button', { name: 'Save' }));
      expect(modelNames()).toEqual(['Core', 'Cache', 'Logic']);
    });
  });

  it('clears the open dialog and its request on Close', async () => {
    showManager();
    await act(async () => useAppViewStore.getState().openLeakageModelDialog('m2'));
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Close' }));
    expect(useAppViewStore.getState()).toMatchObject({
      activeDialog: null,
      leakageModelDialogSelection: null,
    });
  });
});
