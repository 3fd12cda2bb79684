import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../backend/invoke-command';
import { mmRect, testRegion } from '../editor/render/scene-fixtures';
import { boxHeight, boxOfVertices, boxWidth } from '../lib/box';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, LeakageModel, MetricsResult, ReferenceImage } from '../model/project';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { ProjectSummary } from './ProjectSummary';
import { PropertiesPanel } from './PropertiesPanel';
import * as sharedValues from './shared-value';

vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const invoke = vi.mocked(invokeCommand);
const store = () => useProjectStore.getState();
function regionById(id: string): DieRegion {
  const region = store().project?.regions.find((r) => r.id === id);
  if (!region) throw new Error(`no region ${id}`);
  return region;
}

const model: LeakageModel = {
  type: 'table',
  id: 'm1',
  name: 'SRAM table',
  referenceTemperatureK: 293.15,
  referencePowerW: 1,
  points: [],
  extrapolation: 'clamp',
  criticalTemperatureK: 473.15,
};

const image: ReferenceImage = {
  fileName: 'floorplan.png',
  originXM: 0,
  originYM: 0,
  widthM: 0.01,
  heightM: 0.01,
  opacity: 0.5,
  visible: true,
  locked: false,
  layerOnTop: false,
};

const metrics: MetricsResult = {
  regions: [
    {
      regionId: 'a',
      areaM2: 2.5e-5,
      effectiveDynamicPowerW: 1,
      leakagePowerW: 0.25,
      totalPowerW: 1.25,
      powerDensityWPerM2: 50_000,
    },
  ],
  totalDynamicPowerW: 3,
  totalLeakagePowerW: 0.25,
  totalPowerW: 3.25,
  coverage: { coveredCells: 25, totalCells: 100, multiplyCoveredCells: 0, coverageFraction: 0.25 },
};

function setRegions(regions: DieRegion[], selected: string[]) {
  store().setProject({
    ...fallbackDefaultProject(),
    leakageModels: [model],
    regions,
    uiState: { ...fallbackDefaultProject().uiState, referenceImage: image },
  });
  useEditorStore.getState().setSelectedRegionIds(new Set(selected));
}

const panel = () => within(screen.getByTestId('properties'));
const input = (label: string) => panel().getByLabelText<HTMLInputElement>(label);

function type(label: string, text: string) {
  fireEvent.change(input(label), { target: { value: text } });
}

function leaveWith(label: string, text: string) {
  const field = input(label);
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

/** Types the text one key at a time, as the user does, then leaves the field. */
function typeKeysAndLeave(label: string, text: string) {
  const field = input(label);
  fireEvent.focus(field);
  for (let end = 1; end <= text.length; end++) {
    fireEvent.change(field, { target: { value: text.slice(0, end) } });
  }
  fireEvent.blur(field);
}

beforeEach(() => {
  vi.mocked(toast.error).mockReset();
  invoke.mockReset();
  invoke.mockReturnValue(new Promise(() => undefined));
  useEditorStore.setState(initialEditorFields());
  setRegions(
    [testRegion({ id: 'a', name: 'Core', polygon: { vertices: mmRect(1, 2, 6, 7) } })],
    [],
  );
});

describe('panel modes', () => {
  it('shows "Properties" and the project totals with nothing selected', async () => {
    invoke.mockResolvedValue(metrics);
    render(<PropertiesPanel />);
    expect(screen.getByTestId('properties-header').textContent).toBe('Properties');
    await waitFor(() => expect(screen.getByText('Project Summary @85°C')).toBeTruthy());
    const rows = within(screen.getByTestId('project-summary'))
      .getAllByText(/./, { selector: 'div > span' })
      .map((span) => span.textContent);
    expect(rows).toEqual([
      'Regions',
      '1',
      'Total Dynamic',
      '3 W',
      'Total Leakage',
      '0.25 W',
      'Total Power',
      '3.25 W',
      'Coverage',
      '25%',
    ]);
  });

  it('shows "Computing…" until metrics arrive', () => {
    render(<PropertiesPanel />);
    expect(screen.getByText('Computing…')).toBeTruthy();
  });

  it('shows "Reference Image" with the totals below when the image is selected', () => {
    useEditorStore.getState().setReferenceImageSelected(true);
    render(<PropertiesPanel />);
    expect(screen.getByTestId('properties-header').textContent).toBe('Reference Image');
    expect(screen.getByText('Project Summary')).toBeTruthy();
    expect(screen.getByText('Computing…')).toBeTruthy();
  });

  it('shows "Region Properties" without fields when no selected id names a region', () => {
    useEditorStore.getState().setSelectedRegionIds(new Set(['gone']));
    render(<PropertiesPanel />);
    expect(screen.getByTestId('properties-header').textContent).toBe('Region Properties');
    expect(screen.queryByTestId('region-properties')).toBeNull();
  });
});

describe('ProjectSummary', () => {
  it('shows the one selected region with metrics, with the factor in the heading', async () => {
    invoke.mockResolvedValue(metrics);
    useEditorStore.getState().setSelectedRegionIds(new Set(['a']));
    useEditorStore.getState().setPowerPreviewFactor(2);
    render(<ProjectSummary />);
    await waitFor(() => expect(screen.getByText('Computed @85°C ×2')).toBeTruthy());
    const text = screen.getByTestId('project-summary').textContent;
    expect(text).toBe(
      'Computed @85°C ×2Area25 mm²Eff.Dyn2 WLeak0.25 WTotal2.25 WDensity0.09 W/mm²',
    );
  });
});

describe('ProjectSummary with figures beyond the fixed decimals', () => {
  const overflowed: MetricsResult = {
    ...metrics,
    regions: [
      {
        regionId: 'a',
        areaM2: 2.5e-5,
        effectiveDynamicPowerW: null,
        leakagePowerW: 5.2964792253217927e300,
        totalPowerW: null,
        powerDensityWPerM2: null,
      },
    ],
    totalDynamicPowerW: null,
    totalLeakagePowerW: 1e21,
    totalPowerW: null,
  };

  it.each([
    [
      'the totals',
      [],
      'Project Summary @85°CRegions1Total Dynamicoverflow WTotal Leakage1e+21 WTotal Poweroverflow WCoverage25%',
    ],
    [
      'the selected region',
      ['a'],
      'Computed @85°CArea25 mm²Eff.Dynoverflow WLeak5.2964792253217927e+300 WTotaloverflow WDensityoverflow W/mm²',
    ],
  ])('shows %s that overflowed as a sign with its tooltip', async (_name, selected, expected) => {
    invoke.mockResolvedValue(overflowed);
    useEditorStore.getState().setSelectedRegionIds(new Set(selected));
    render(<ProjectSummary />);
    await waitFor(() => expect(screen.getByTestId('project-summary').textContent).toBe(expected));
    const signs = screen.getAllByText(/^overflow /);
    expect(signs.length).toBe(selected.length === 0 ? 2 : 3);
    for (const sign of signs) expect(sign.title).toMatch(/^Overflow: /);
  });
});

describe('one region', () => {
  beforeEach(() => {
    useEditorStore.getState().setSelectedRegionIds(new Set(['a']));
    useEditorStore.getState().clearCanvasDirty();
    render(<PropertiesPanel />);
  });

  const committed = (key: keyof DieRegion) => {
    expect(store().lastCommitLabel).toBe('region-props');
    expect(useEditorStore.getState().dirtyCanvas).toBe(true);
    return regionById('a')[key];
  };

  it.each([
    ['Name', 'CPU', 'name', 'CPU'],
    ['Name', '', 'name', ''],
    ['Dynamic Power (W)', '2.5', 'dynamicPowerW', 2.5],
    ['Dynamic Power (W)', '-1', 'dynamicPowerW', -1],
    ['Derating Factor', '0.5', 'deratingFactor', 0.5],
    ['Derating Factor', '1e-1', 'deratingFactor', 0.1],
    ['Priority', '7', 'priority', 7],
    ['Priority', '-3', 'priority', -3],
    ['Priority', '', 'priority', 0],
    ['Leakage Model', 'm1', 'leakageModelId', 'm1'],
    ['Goal', 'convergence', 'goalMode', 'convergence'],
  ] as const)('%s typed or chosen as %j commits %s = %j', (label, text, key, value) => {
    type(label, text);
    expect(committed(key)).toEqual(value);
  });

  it.each([
    ['Dynamic Power (W)', ['-', '.', '-.', '3.', '1e', ' ']],
    ['Priority', ['1.5', '3000000000', '-2147483649', '1e', '-', '+']],
  ])('%s commits nothing while the text is %j', (label, texts) => {
    for (const text of texts) type(label, text);
    expect(store().isDirty).toBe(false);
    expect(input(label).type).toBe('text');
  });

  it('commits an unfinished decimal when left, and returns to the value for a non-number', () => {
    leaveWith('Dynamic Power (W)', '3.');
    expect(committed('dynamicPowerW')).toBe(3);
    expect(input('Dynamic Power (W)').value).toBe('3');
    leaveWith('Dynamic Power (W)', 'abc');
    expect(input('Dynamic Power (W)').value).toBe('3');
    leaveWith('Dynamic Power (W)', '');
    expect(regionById('a').dynamicPowerW).toBe(0);
  });

  it.each([
    ['Dynamic Power (W)', '1e400', 'dynamicPowerW', 'Dynamic Power (W) must be a number'],
    ['Dynamic Power (W)', '2.5x', 'dynamicPowerW', 'Dynamic Power (W) must be a number'],
    ['Derating Factor', '-1e400', 'deratingFactor', 'Derating Factor must be a number'],
    [
      'Priority',
      '3000000000',
      'priority',
      'Priority must be a whole number from -2147483648 to 2147483647',
    ],
    [
      'Priority',
      '1e400',
      'priority',
      'Priority must be a whole number from -2147483648 to 2147483647',
    ],
  ] as const)(
    '%s left with %j takes back what its keys committed, with no step, and says why',
    (label, text, key, message) => {
      const before = regionById('a')[key];
      const field = input(label);
      const shown = field.value;
      vi.useFakeTimers({ toFake: ['Date'] });
      try {
        // Keys further apart than a step's window still make one edit.
        fireEvent.focus(field);
        for (let end = 1; end <= text.length; end++) {
          vi.setSystemTime(100_000 + end * 1000);
          fireEvent.change(field, { target: { value: text.slice(0, end) } });
        }
        expect(regionById('a')[key]).not.toBe(before);
        fireEvent.blur(field);
      } finally {
        vi.useRealTimers();
      }
      expect(regionById('a')[key]).toBe(before);
      expect([store().past.length, store().isDirty]).toEqual([0, false]);
      expect(field.value).toBe(shown);
      expect(toast.error).toHaveBeenCalledWith(message);
    },
  );

  it('reads a comma decimal as the length fields do, whole and not cut at the comma', () => {
    typeKeysAndLeave('Dynamic Power (W)', '1,5');
    expect(regionById('a').dynamicPowerW).toBe(1.5);
    expect(input('Dynamic Power (W)').value).toBe('1.5');
    typeKeysAndLeave('Priority', '1,5');
    expect(regionById('a').priority).toBe(testRegion({ id: 'x' }).priority);
    expect(toast.error).toHaveBeenCalledTimes(1);
  });

  it('keeps the commits of an edit that another change followed', () => {
    const field = input('Dynamic Power (W)');
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: '4' } });
    act(() =>
      store().commit('die-name', (draft) => ({ ...draft, die: { ...draft.die, name: 'X' } })),
    );
    fireEvent.change(field, { target: { value: '4x' } });
    fireEvent.blur(field);
    expect([regionById('a').dynamicPowerW, store().project?.die.name]).toEqual([4, 'X']);
  });

  it('keeps the typed decimal while focused and follows the value after leaving', () => {
    const field = input('Dynamic Power (W)');
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: '2.50' } });
    expect(field.value).toBe('2.50');
    fireEvent.blur(field);
    expect(field.value).toBe('2.5');
    act(() => store().undo());
    expect(field.value).toBe('1');
  });

  it('commits nothing when a field is left without typing', () => {
    for (const label of ['Dynamic Power (W)', 'Colour', 'X (mm)', 'Width (mm)']) {
      fireEvent.focus(input(label));
      fireEvent.blur(input(label));
    }
    expect(store().isDirty).toBe(false);
  });

  it('takes a colour text when left in its normalised form and refuses other texts', () => {
    leaveWith('Colour', ' 00ff00 ');
    expect(committed('color')).toBe('#00FF00');
    expect(input('Colour').value).toBe('#00FF00');
    leaveWith('Colour', 'green');
    expect(input('Colour').value).toBe('#00FF00');
    expect(regionById('a').color).toBe('#00FF00');
  });

  it('shows a stored colour that is not #rrggbb in neutral grey, keeping its text', () => {
    act(() => setRegions([testRegion({ id: 'a', color: 'rgb(1, 2, 3)' })], ['a']));
    expect(input('Pick colour').value).toBe('#888888');
    expect(input('Colour').value).toBe('rgb(1, 2, 3)');
    expect(regionById('a').color).toBe('rgb(1, 2, 3)');
  });

  it('commits a picked colour in upper case and shows a typed valid colour in the swatch', () => {
    fireEvent.change(input('Pick colour'), { target: { value: '#1a2b3c' } });
    expect(committed('color')).toBe('#1A2B3C');
    type('Colour', 'abcdef');
    expect(input('Pick colour').value).toBe('#abcdef');
  });

  it('switches the render mode, ignoring a press of the pressed button', () => {
    fireEvent.click(panel().getByRole('button', { name: 'Fill' }));
    expect(store().isDirty).toBe(false);
    fireEvent.click(panel().getByRole('button', { name: 'Wire' }));
    expect(committed('renderMode')).toBe('wireframe');
    expect(panel().getByTitle('Wireframe').getAttribute('aria-pressed')).toBe('true');
  });

  it('toggles the visible and lock flags', () => {
    fireEvent.click(panel().getByRole('switch', { name: 'Visible' }));
    expect(committed('visible')).toBe(false);
    fireEvent.click(panel().getByRole('switch', { name: 'Lock' }));
    expect(committed('locked')).toBe(true);
    expect(input('X (mm)').disabled).toBe(true);
  });

  it('chooses "None" to unbind the model', () => {
    type('Leakage Model', 'm1');
    type('Leakage Model', '');
    expect(committed('leakageModelId')).toBeNull();
  });

  it('moves the region to a typed X or Y and refuses sizes of 0 or less', () => {
    expect(input('X (mm)').value).toBe('1');
    expect(input('Height (mm)').value).toBe('5');
    leaveWith('X (mm)', '3');
    expect(boxOfVertices(regionById('a').polygon.vertices)).toMatchObject({ minX: 0.003 });
    leaveWith('Y (mm)', '4,5 mm');
    expect(boxOfVertices(regionById('a').polygon.vertices).minY).toBeCloseTo(0.0045, 12);
    const before = regionById('a').polygon;
    for (const text of ['0', '-2', 'wide']) {
      leaveWith('Width (mm)', text);
      // A refused value gives way to the stored one, as the decimal fields do.
      expect(input('Width (mm)').value).toBe('5');
    }
    expect(regionById('a').polygon).toEqual(before);
  });

  it.each([
    ['X (mm)', '1e300'],
    ['Y (mm)', '-1e30'],
  ])('changes nothing for %s %j, which would not keep the shape, and says why', (label, text) => {
    const before = regionById('a').polygon;
    leaveWith(label, text);
    expect(regionById('a').polygon).toBe(before);
    expect(store().isDirty).toBe(false);
    expect(toast.error).toHaveBeenCalledWith(
      `${label} ${text} would not keep the shape of Core: its width or height would change, so nothing was changed`,
    );
  });

  it('makes no step for a geometry value typed again as it is shown', () => {
    act(() =>
      setRegions(
        [testRegion({ id: 'a', polygon: { vertices: mmRect(1, 2, 6 + 1e-9, 7) } })],
        ['a'],
      ),
    );
    for (const [label, text] of [
      ['Width (mm)', '5.0'],
      ['X (mm)', '1.000'],
    ] as const) {
      leaveWith(label, text);
    }
    expect(store().isDirty).toBe(false);
  });

  it('says why it refuses a geometry text', () => {
    leaveWith('X (mm)', 'left');
    leaveWith('Width (mm)', '0');
    expect(vi.mocked(toast.error).mock.calls).toEqual([
      ['X (mm) must be a number'],
      ['Width (mm) must be greater than 0'],
    ]);
  });

  it('commits on Enter in a geometry field', () => {
    const field = input('Height (mm)');
    field.focus();
    fireEvent.change(field, { target: { value: '8' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(boxHeight(boxOfVertices(regionById('a').polygon.vertices))).toBeCloseTo(0.008, 12);
  });
});

describe('several regions', () => {
  function select(regions: DieRegion[]) {
    setRegions(
      regions,
      regions.map((region) => region.id),
    );
    render(<PropertiesPanel />);
  }

  it('shows "—" for mixed values and sets both regions from the dynamic power field', () => {
    select([
      testRegion({ id: 'a', dynamicPowerW: 1, locked: true }),
      testRegion({ id: 'b', dynamicPowerW: 2, priority: 4, renderMode: 'wireframe' }),
    ]);
    expect(input('Dynamic Power (W)').value).toBe('—');
    expect(input('Priority').value).toBe('');
    expect(panel().queryByRole('switch', { name: 'Lock' })).toBeNull();
    expect(panel().queryByRole('button', { name: 'Fill' })).toBeNull();
    expect(panel().queryByLabelText('Name')).toBeNull();
    expect(input('Leakage Model').value).toBe('');
    const field = input('Dynamic Power (W)');
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: '3' } });
    fireEvent.blur(field);
    expect([regionById('a').dynamicPowerW, regionById('b').dynamicPowerW]).toEqual([3, 3]);
    expect(store().past).toHaveLength(1);
  });

  it('disables the geometry while one of them is locked', () => {
    select([testRegion({ id: 'a' }), testRegion({ id: 'b', locked: true })]);
    for (const label of ['X (mm)', 'Y (mm)', 'Width (mm)', 'Height (mm)']) {
      expect(input(label).disabled).toBe(true);
    }
  });

  it('gives regions of equal width the typed width, each keeping its own corner and height', () => {
    select([
      testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 2, 3) } }),
      testRegion({ id: 'b', polygon: { vertices: mmRect(4, 1, 6, 9) } }),
    ]);
    expect(input('X (mm)').disabled).toBe(true);
    leaveWith('Width (mm)', '5');
    const boxesMm = ['a', 'b'].map((id) => {
      const box = boxOfVertices(regionById(id).polygon.vertices);
      return [box.minX, box.minY, boxWidth(box), boxHeight(box)].map(
        (m) => Math.round(m * 1e9) / 1e6,
      );
    });
    expect(boxesMm).toEqual([
      [0, 0, 5, 3],
      [4, 1, 5, 8],
    ]);
  });

  it('counts sizes as shared when they read the same, however their last bits differ', () => {
    const left = 0.0037;
    select([
      testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 5, 3) } }),
      testRegion({
        id: 'b',
        polygon: {
          vertices: [
            { xM: left, yM: 0 },
            { xM: left + 0.005, yM: 0 },
            { xM: left + 0.005, yM: 0.003 },
            { xM: left, yM: 0.003 },
          ],
        },
      }),
    ]);
    const widths = ['a', 'b'].map((id) => boxWidth(boxOfVertices(regionById(id).polygon.vertices)));
    expect(widths[0]).not.toBe(widths[1]);
    expect([input('Width (mm)').value, input('Width (mm)').disabled]).toEqual(['5', false]);
  });

  it('shows "—" for different widths and keeps the field disabled', () => {
    select([
      testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 2, 3) } }),
      testRegion({ id: 'b', polygon: { vertices: mmRect(0, 0, 3, 3) } }),
    ]);
    expect(input('Width (mm)').value).toBe('—');
    expect(input('Width (mm)').disabled).toBe(true);
    expect(input('Height (mm)').disabled).toBe(false);
  });

  it('commits one priority to every selected region', () => {
    select([testRegion({ id: 'a', priority: 1 }), testRegion({ id: 'b', priority: 2 })]);
    type('Priority', '7');
    expect([regionById('a').priority, regionById('b').priority]).toEqual([7, 7]);
  });
});

describe('drawing for commits', () => {
  it('draws the region fields again only for a commit that replaces a selected region', () => {
    setRegions(
      [testRegion({ id: 'a', name: 'Core' }), testRegion({ id: 'b', name: 'Edge' })],
      ['a'],
    );
    render(<PropertiesPanel />);
    const shared = vi.spyOn(sharedValues, 'sharedValue');
    const rename = (id: string, name: string) =>
      act(() =>
        store().commit('rename-region', (draft) => ({
          ...draft,
          regions: draft.regions.map((r) => (r.id === id ? { ...r, name } : r)),
        })),
      );
    rename('b', 'Other');
    expect(shared).not.toHaveBeenCalled();
    rename('a', 'Renamed');
    expect(shared).toHaveBeenCalled();
    expect(input('Name').value).toBe('Renamed');
  });
});
