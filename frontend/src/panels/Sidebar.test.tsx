import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../backend/invoke-command';
import { testRegion } from '../editor/render/scene-fixtures';
import { fallbackDefaultProject } from '../model/default-project';
import type {
  GridDefinition,
  LeakageModel,
  MetricsResult,
  VorelithProject,
} from '../model/project';
import { useAppViewStore } from '../stores/app-view-store';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { Sidebar } from './Sidebar';
// Registers the entries that the runner runs by id.
import '../commands/registry';

vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const invoke = vi.mocked(invokeCommand);
function project(): VorelithProject {
  const open = useProjectStore.getState().project;
  if (!open) throw new Error('no project');
  return open;
}
const editor = () => useEditorStore.getState();

const grid11: GridDefinition = {
  longestEdgeCount: 11,
  nx: 11,
  ny: 11,
  cellSizeXM: 0.0425 / 11,
  cellSizeYM: 0.0425 / 11,
  snapEnabled: true,
};

const model: LeakageModel = {
  type: 'analytical',
  id: 'm1',
  name: 'Core leakage',
  referenceTemperatureK: 293.15,
  referencePowerW: 1,
  exponentN: 1,
  gammaPerK: 0.01,
  criticalTemperatureK: 473.15,
};

function field(label: string): HTMLInputElement {
  return within(screen.getByTestId('sidebar')).getByLabelText(label);
}

function leaveWith(label: string, text: string) {
  const input = field(label);
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: text } });
  fireEvent.blur(input);
}

beforeEach(() => {
  vi.useRealTimers();
  invoke.mockReset();
  invoke.mockReturnValue(new Promise(() => undefined));
  useEditorStore.setState(initialEditorFields());
  useAppViewStore.setState({ activeDialog: null, leakageModelDialogSelection: null });
  useProjectStore.getState().setProject(fallbackDefaultProject());
});

describe('die settings', () => {
  it('commits every keystroke of the name to the die and the project as one undo step', () => {
    vi.useFakeTimers();
    render(<Sidebar />);
    for (const name of ['C', 'Co', 'Cor', 'Core']) {
      fireEvent.change(field('Name'), { target: { value: name } });
      vi.advanceTimersByTime(400);
    }
    expect(project().die.name).toBe('Core');
    expect(project().projectName).toBe('Core');
    expect(useProjectStore.getState().past).toHaveLength(1);
    expect(useProjectStore.getState().lastCommitLabel).toBe('die-name');
  });

  it.each([
    ['Length (mm)', 'lengthXM', '12,5 mm', 0.0125],
    ['Width (mm)', 'widthYM', '30', 0.03],
    ['Thickness (mm)', 'thicknessZM', '0.5MM', 0.0005],
    ['Length (mm)', 'lengthXM', '0', 0],
  ] as const)('%s with %s commits "die-settings" on leaving', (label, key, text, metres) => {
    render(<Sidebar />);
    fireEvent.change(field(label), { target: { value: text } });
    expect(useProjectStore.getState().past).toHaveLength(0);
    fireEvent.blur(field(label));
    expect(project().die[key]).toBeCloseTo(metres, 12);
    expect(useProjectStore.getState().lastCommitLabel).toBe('die-settings');
    expect(project().grid).toEqual(fallbackDefaultProject().grid);
  });

  it('refuses an unreadable length without a commit, saying why and showing the stored one', () => {
    render(<Sidebar />);
    vi.mocked(toast.error).mockReset();
    leaveWith('Length (mm)', 'abc');
    expect(field('Length (mm)').value).toBe('42.5');
    expect(useProjectStore.getState().isDirty).toBe(false);
    expect(toast.error).toHaveBeenCalledWith('Length (mm) must be a number');
    leaveWith('Grid N', '1e400');
    expect(field('Grid N').value).toBe('10');
    expect(toast.error).toHaveBeenCalledWith('Grid N must be a number');
    expect(invoke).not.toHaveBeenCalledWith('vorelith_compute_grid', expect.anything());
    act(() =>
      useProjectStore
        .getState()
        .commit('die-settings', (draft) => ({ ...draft, die: { ...draft.die, lengthXM: 0.02 } })),
    );
    expect(field('Length (mm)').value).toBe('20');
  });

  it('makes no step for a die size typed again as it is shown', () => {
    act(() =>
      useProjectStore
        .getState()
        .setProject({ ...project(), die: { ...project().die, lengthXM: 0.0425 + 1e-13 } }),
    );
    render(<Sidebar />);
    leaveWith('Length (mm)', '42.50');
    expect(useProjectStore.getState().isDirty).toBe(false);
  });

  it('changes no size that the die could not keep at its origin, and says why', () => {
    act(() =>
      useProjectStore
        .getState()
        .setProject({ ...project(), die: { ...project().die, originXM: 1e9 } }),
    );
    render(<Sidebar />);
    vi.mocked(toast.error).mockReset();
    leaveWith('Length (mm)', '0.001');
    expect(project().die.lengthXM).toBe(0.0425);
    expect(field('Length (mm)').value).toBe('42.5');
    expect(toast.error).toHaveBeenCalledWith(
      "Length (mm) 0.001 would not keep the die's shape at its origin: its size would change, so nothing was changed",
    );
    leaveWith('Thickness (mm)', '0.5');
    expect(project().die.thicknessZM).toBe(0.0005);
  });

  it('commits nothing when a field is left without typing', () => {
    render(<Sidebar />);
    for (const label of ['Length (mm)', 'Grid N']) {
      fireEvent.focus(field(label));
      fireEvent.blur(field(label));
    }
    expect(useProjectStore.getState().isDirty).toBe(false);
    expect(invoke).not.toHaveBeenCalledWith('vorelith_compute_grid', expect.anything());
  });

  it('applies Grid N rounded through the grid command, the cell line following only then', async () => {
    invoke.mockImplementation(async (command) =>
      command === 'vorelith_compute_grid' ? grid11 : new Promise(() => undefined),
    );
    render(<Sidebar />);
    leaveWith('Length (mm)', '50');
    expect(screen.getByTestId('cell-size').textContent).toBe('Cell 4.25 × 4.25 mm');
    leaveWith('Grid N', '10.5');
    expect(invoke).toHaveBeenCalledWith('vorelith_compute_grid', {
      lengthXMm: 50,
      widthYMm: 42.5,
      longestEdgeCount: 11,
    });
    await waitFor(() => expect(project().grid).toEqual(grid11));
    expect(useProjectStore.getState().lastCommitLabel).toBe('grid-regenerate');
    expect(field('Grid N').value).toBe('11');
    expect(screen.getByTestId('cell-size').textContent).toBe('Cell 3.863636 × 3.863636 mm');
  });

  it('keeps a Grid N text typed while the grid request is out', async () => {
    let answer: (grid: GridDefinition) => void = () => undefined;
    invoke.mockImplementation((command) =>
      command === 'vorelith_compute_grid'
        ? new Promise((resolve) => (answer = resolve))
        : new Promise(() => undefined),
    );
    render(<Sidebar />);
    leaveWith('Grid N', '11');
    fireEvent.focus(field('Grid N'));
    fireEvent.change(field('Grid N'), { target: { value: '12' } });
    await act(async () => answer(grid11));
    expect(project().grid).toEqual(grid11);
    expect(field('Grid N').value).toBe('12');
  });

  it('keeps the grid and shows its count again when the grid command fails', async () => {
    invoke.mockImplementation(async (command) => {
      if (command === 'vorelith_compute_grid') throw { kind: 'invalidInput', message: 'range' };
      return new Promise(() => undefined);
    });
    render(<Sidebar />);
    leaveWith('Grid N', '0');
    await waitFor(() => expect(field('Grid N').value).toBe('10'));
    expect(project().grid).toEqual(fallbackDefaultProject().grid);
    expect(useProjectStore.getState().isDirty).toBe(false);
  });
});

describe('power preview', () => {
  it.each([
    ['200', 150],
    ['12.6', 13],
    ['-45', -40],
    ['', 0],
  ])('the temperature text %j stores %s', (text, celsius) => {
    render(<Sidebar />);
    fireEvent.change(field('Temp (°C)'), { target: { value: text } });
    expect(editor().previewTemperatureC).toBe(celsius);
  });

  it('stores nothing for a temperature text still being typed, and shows it as typed', () => {
    render(<Sidebar />);
    const temperature = field('Temp (°C)');
    fireEvent.focus(temperature);
    for (const text of ['-', '1e', '-.']) {
      fireEvent.change(temperature, { target: { value: text } });
      expect([editor().previewTemperatureC, temperature.value]).toEqual([85, text]);
    }
    // A text field: the web view hands over what was typed rather than an empty value.
    expect(temperature.type).toBe('text');
  });

  it.each(['1e400', '2x'])(
    'returns a temperature left as %j to the one before the edit, saying why',
    (text) => {
      render(<Sidebar />);
      vi.mocked(toast.error).mockReset();
      const temperature = field('Temp (°C)');
      fireEvent.focus(temperature);
      for (let end = 1; end <= text.length; end++) {
        fireEvent.change(temperature, { target: { value: text.slice(0, end) } });
      }
      fireEvent.blur(temperature);
      expect([editor().previewTemperatureC, temperature.value]).toEqual([85, '85']);
      expect(toast.error).toHaveBeenCalledWith('Temp (°C) must be a number');
    },
  );

  it('reads a comma decimal in the temperature and the factor', () => {
    render(<Sidebar />);
    leaveWith('Temp (°C)', '40,4');
    leaveWith('Factor', '1,5');
    expect([editor().previewTemperatureC, editor().powerPreviewFactor]).toEqual([40, 1.5]);
  });

  it('moves the temperature with the slider', () => {
    render(<Sidebar />);
    fireEvent.change(field('Preview temperature'), { target: { value: '40' } });
    expect(editor().previewTemperatureC).toBe(40);
    expect(field('Temp (°C)').value).toBe('40');
  });

  it.each([
    ['abc', 2, '2'],
    ['0', 1, '1'],
    ['', 1, '1'],
    ['0.01', 0.1, '0.1'],
    ['20', 10, '10'],
    ['0.8', 0.8, '0.8'],
  ])('the factor text %j stores %s and shows %s', (text, factor, shown) => {
    editor().setPowerPreviewFactor(2);
    render(<Sidebar />);
    leaveWith('Factor', text);
    expect(editor().powerPreviewFactor).toBe(factor);
    expect(field('Factor').value).toBe(shown);
    expect(useProjectStore.getState().isDirty).toBe(false);
  });

  it('applies the factor on Enter', () => {
    render(<Sidebar />);
    const input = field('Factor');
    input.focus();
    fireEvent.change(input, { target: { value: '3' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(editor().powerPreviewFactor).toBe(3);
  });
});

describe('region and leakage lists', () => {
  const metrics: MetricsResult = {
    regions: [
      {
        regionId: 'a',
        areaM2: 1e-6,
        effectiveDynamicPowerW: 1,
        leakagePowerW: 0.5,
        totalPowerW: 1.5,
        powerDensityWPerM2: 1.5e6,
      },
    ],
    totalDynamicPowerW: 1,
    totalLeakagePowerW: 0.5,
    totalPowerW: 1.5,
    coverage: { coveredCells: 0, totalCells: 100, multiplyCoveredCells: 0, coverageFraction: 0 },
  };

  function withRegionsAndModel() {
    useProjectStore.getState().setProject({
      ...fallbackDefaultProject(),
      leakageModels: [model],
      regions: [
        testRegion({ id: 'a', name: 'Core', leakageModelId: 'm1' }),
        testRegion({ id: 'b', name: 'Cache', dynamicPowerW: 2, deratingFactor: 0.5 }),
      ],
    });
  }

  it('shows the empty texts and the section counts', () => {
    render(<Sidebar />);
    expect(screen.getByText('No regions')).toBeTruthy();
    expect(screen.getByText('No leakage models')).toBeTruthy();
    expect(screen.getByText('Regions (0)')).toBeTruthy();
    expect(screen.getByText('Leakage (0)')).toBeTruthy();
  });

  it('lists regions with their previewed power, or Pdyn × DVFS before metrics arrive', async () => {
    withRegionsAndModel();
    let answer: (value: MetricsResult) => void = () => undefined;
    invoke.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    render(<Sidebar />);
    const rows = () => within(screen.getByTestId('region-list')).getAllByRole('button');
    expect(rows().map((row) => row.textContent)).toEqual(['Core1', 'Cache1']);
    const [core, cache] = rows().map((row) => within(row));
    expect(core?.getByLabelText('Leakage model assigned')).toBeTruthy();
    expect(cache?.queryByLabelText('Leakage model assigned')).toBeNull();
    expect(core?.getByTitle('Total power @ 85°C: Pdyn×DVFS + Pleak')).toBeTruthy();
    // The request goes once the frame has been drawn.
    await waitFor(() => expect(invoke).toHaveBeenCalled());
    await act(async () => answer(metrics));
    expect(rows().map((row) => row.textContent)).toEqual(['Core1.5', 'Cache1']);
    expect(screen.getByText('Regions (2)')).toBeTruthy();
  });

  it('shows a region total that overflowed as a sign with its tooltip, not as Pdyn × DVFS', async () => {
    withRegionsAndModel();
    invoke.mockResolvedValue({
      ...metrics,
      regions: [
        { ...metrics.regions[0], regionId: 'a', totalPowerW: null },
        { ...metrics.regions[0], regionId: 'b', totalPowerW: 5.2964792253217927e300 },
      ],
    } as MetricsResult);
    render(<Sidebar />);
    const rows = () => within(screen.getByTestId('region-list')).getAllByRole('button');
    await waitFor(() =>
      expect(rows().map((row) => row.textContent)).toEqual([
        'Coreoverflow',
        'Cache5.2964792253217927e+300',
      ]),
    );
    expect(within(screen.getByTestId('region-list')).getByText('overflow').title).toMatch(
      /^Overflow: /,
    );
  });

  it('selects a region alone on click and scrolls the first selected row into view', async () => {
    withRegionsAndModel();
    const scroll = vi
      .spyOn(Element.prototype, 'scrollIntoView')
      .mockImplementation(() => undefined);
    render(<Sidebar />);
    act(() => editor().setSelectedRegionIds(new Set(['a', 'b'])));
    fireEvent.click(screen.getByText('Cache'));
    expect([...editor().selectedRegionIds]).toEqual(['b']);
    await waitFor(() => expect(scroll).toHaveBeenCalled());
    expect(scroll.mock.contexts.at(-1)).toBe(screen.getByText('Cache').closest('button'));
    expect(scroll).toHaveBeenLastCalledWith({ behavior: 'smooth', block: 'nearest' });
  });

  it('lists leakage models by name and kind and opens the manager on the model clicked', () => {
    withRegionsAndModel();
    render(<Sidebar />);
    const row = within(screen.getByTestId('leakage-model-list')).getByRole('button');
    expect(row.textContent).toBe('Core leakageAnalytical');
    fireEvent.click(row);
    expect(useAppViewStore.getState()).toMatchObject({
      activeDialog: 'leakage-model',
      leakageModelDialogSelection: 'm1',
    });
  });
});

describe('reference image entry', () => {
  it('says when the project has no reference image', () => {
    render(<Sidebar />);
    expect(screen.getByText('No reference image in this project.')).toBeTruthy();
  });

  it('selects the image and hands the keys to the die view', () => {
    const withImage = fallbackDefaultProject();
    withImage.uiState.referenceImage = {
      sourcePath: 'C:\\plans\\floor.png',
      fileName: null,
      originXM: 0,
      originYM: 0,
      widthM: 0.01,
      heightM: 0.01,
      opacity: 0.45,
      visible: false,
      locked: false,
      layerOnTop: false,
    };
    useProjectStore.getState().setProject(withImage);
    const view = document.createElement('div');
    view.setAttribute('data-vorelith-canvas', '');
    view.tabIndex = -1;
    document.body.append(view);
    editor().setSelectedRegionIds(new Set(['a']));
    render(<Sidebar />);
    const entry = screen.getByTestId('reference-image-entry');
    expect(entry.textContent).toBe('floor.png');
    expect(within(entry).getByLabelText('Hidden')).toBeTruthy();
    fireEvent.click(entry);
    expect(editor().referenceImageSelected).toBe(true);
    expect(editor().selectedRegionIds.size).toBe(0);
    expect(document.activeElement).toBe(view);
    view.remove();
  });
});
