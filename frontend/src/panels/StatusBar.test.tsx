import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../backend/invoke-command';
import { fallbackDefaultProject } from '../model/default-project';
import type { MetricsResult } from '../model/project';
import { testRegion } from '../editor/render/scene-fixtures';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useAppViewStore } from '../stores/app-view-store';
import { useValidationStore } from '../stores/validation-store';
import { StatusBar } from './StatusBar';
import * as statusBarTexts from './status-bar-texts';
import { cursorText, leakageText, selectionText, zoomText } from './status-bar-texts';

vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);

function regionMetrics(regionId: string, dynamicW: number, leakageW: number) {
  return {
    regionId,
    areaM2: 1e-6,
    effectiveDynamicPowerW: dynamicW,
    leakagePowerW: leakageW,
    totalPowerW: dynamicW + leakageW,
    powerDensityWPerM2: (dynamicW + leakageW) * 1e6,
  };
}

const metrics: MetricsResult = {
  regions: [regionMetrics('a', 1, 0.25), regionMetrics('b', 2, 0), regionMetrics('c', 4, 0)],
  totalDynamicPowerW: 7,
  totalLeakagePowerW: 0.25,
  totalPowerW: 7.25,
  coverage: { coveredCells: 37, totalCells: 100, multiplyCoveredCells: 0, coverageFraction: 0.375 },
};

const text = (id: string) => screen.getByTestId(id).textContent;

beforeEach(() => {
  invoke.mockReset();
  invoke.mockReturnValue(new Promise(() => undefined));
  useEditorStore.setState(initialEditorFields());
  useValidationStore.setState({ report: null });
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    regions: [testRegion({ id: 'a' }), testRegion({ id: 'b' }), testRegion({ id: 'c' })],
  });
});

describe('status bar texts', () => {
  it.each([
    [0, 85, 1, '0 W Leak @85°C'],
    [0, 85, 0.8, '0 W Leak @85°C ×0.8'],
    [1.23456, 26.850000000000023, 2, '1.235 W Leak @26.850000000000023°C ×2'],
  ])('leakage %s W at %s °C with factor %s reads %s', (watts, celsius, factor, expected) => {
    expect(leakageText(watts, celsius, factor)).toBe(expected);
  });

  it('writes the cursor, the selection and the zoom', () => {
    expect(cursorText({ x: 1.5, y: 20 })).toBe('x=1.5 y=20 mm');
    expect(cursorText(null)).toBe('—');
    expect(selectionText(0, 0)).toBe('0 selected');
    expect(selectionText(2, 0)).toBe('2 selected · 0 W');
    expect(zoomText(1)).toBe('100%');
    expect(zoomText(1.235)).toBe('124%');
    expect(zoomText(0.125)).toBe('13%');
  });
});

describe('StatusBar', () => {
  it('shows zeros, "Valid" and "Saved" before any metrics or report arrive', () => {
    useEditorStore.getState().setSelectedRegionIds(new Set(['a', 'b']));
    render(<StatusBar />);
    expect(text('status-regions')).toBe('3 Regions');
    expect(text('status-dynamic')).toBe('0 W Dyn');
    expect(text('status-leakage')).toBe('0 W Leak @85°C');
    expect(text('status-total')).toBe('0 W Total');
    expect(text('status-coverage')).toBe('0% coverage');
    expect(text('validation-badge')).toBe('Valid');
    expect(text('status-cursor')).toBe('—');
    expect(text('status-selection')).toBe('2 selected · 0 W');
    expect(text('status-zoom')).toBe('100%');
    expect(text('status-save-state')).toBe('Saved');
  });

  it('shows the previewed totals and the selection power, following the factor without a request', async () => {
    invoke.mockResolvedValue(metrics);
    useEditorStore.getState().setSelectedRegionIds(new Set(['a', 'c']));
    render(<StatusBar />);
    await waitFor(() => expect(text('status-dynamic')).toBe('7 W Dyn'));
    expect(text('status-leakage')).toBe('0.25 W Leak @85°C');
    expect(text('status-total')).toBe('7.25 W Total');
    expect(text('status-coverage')).toBe('38% coverage');
    expect(text('status-selection')).toBe('2 selected · 5.25 W');

    act(() => useEditorStore.getState().setPowerPreviewFactor(0.5));
    expect(text('status-dynamic')).toBe('3.5 W Dyn');
    expect(text('status-leakage')).toBe('0.25 W Leak @85°C ×0.5');
    expect(text('status-total')).toBe('3.75 W Total');
    expect(text('status-selection')).toBe('2 selected · 2.75 W');
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it('shows a total that overflowed as a sign with its tooltip, never 0, and keeps an exponent', async () => {
    invoke.mockResolvedValue({
      ...metrics,
      regions: [
        { ...regionMetrics('a', 1, 0), totalPowerW: null, effectiveDynamicPowerW: null },
        regionMetrics('b', 5.2964792253217927e300, 0),
      ],
      totalDynamicPowerW: null,
      totalPowerW: null,
      totalLeakagePowerW: 5.2964792253217927e300,
    } satisfies MetricsResult);
    useEditorStore.getState().setSelectedRegionIds(new Set(['a']));
    render(<StatusBar />);
    await waitFor(() => expect(text('status-dynamic')).toBe('overflow W Dyn'));
    expect(text('status-total')).toBe('overflow W Total');
    expect(text('status-leakage')).toBe('5.2964792253217927e+300 W Leak @85°C');
    expect(text('status-selection')).toBe('1 selected · overflow W');
    for (const id of ['status-dynamic', 'status-total', 'status-selection'])
      expect(screen.getByTestId(id).title).toMatch(/^Overflow: /);
    expect(screen.getByTestId('status-leakage').title).toBe('');

    act(() => useEditorStore.getState().setSelectedRegionIds(new Set(['b'])));
    expect(text('status-selection')).toBe('1 selected · 5.2964792253217927e+300 W');
  });

  it('follows the cursor, the zoom and the dirty flag', () => {
    render(<StatusBar />);
    act(() => {
      useEditorStore.getState().setCursorWorldMm({ x: 1.5, y: 20 });
      useEditorStore.getState().setCamera({ zoom: 2.5 });
      useProjectStore.getState().commit('die-name', (draft) => ({
        ...draft,
        die: { ...draft.die, name: `${draft.die.name}!` },
      }));
    });
    expect(text('status-cursor')).toBe('x=1.5 y=20 mm');
    expect(text('status-zoom')).toBe('250%');
    expect(text('status-save-state')).toBe('Unsaved');
  });

  it.each([
    [
      'the cursor item on a pointer move',
      () => useEditorStore.getState().setCursorWorldMm({ x: 2, y: 3 }),
      'status-cursor',
      'x=2 y=3 mm',
    ],
    [
      'the selection item on a new selection',
      () => useEditorStore.getState().setSelectedRegionIds(new Set(['b'])),
      'status-selection',
      '1 selected · 0 W',
    ],
  ])('draws only %s', (_name, change, testId, expected) => {
    render(<StatusBar />);
    const zoom = vi.spyOn(statusBarTexts, 'zoomText');
    act(change);
    expect(text(testId)).toBe(expected);
    expect(zoom).not.toHaveBeenCalled();
  });

  it.each([
    [2, 0, 0, { errors: '2', warnings: null, valid: false }],
    [0, 3, 0, { errors: null, warnings: '3', valid: false }],
    [1, 4, 0, { errors: '1', warnings: '4', valid: false }],
    [0, 0, 5, { errors: null, warnings: null, valid: true }],
  ])(
    'with %s errors, %s warnings and %s infos the badge shows %o',
    (errorCount, warningCount, infoCount, expected) => {
      useValidationStore.setState({ report: { issues: [], errorCount, warningCount, infoCount } });
      render(<StatusBar />);
      const badge = within(screen.getByTestId('validation-badge'));
      expect(badge.queryByTestId('error-count')?.textContent ?? null).toBe(expected.errors);
      expect(badge.queryByTestId('warning-count')?.textContent ?? null).toBe(expected.warnings);
      expect(badge.queryByText('Valid') !== null).toBe(expected.valid);
    },
  );
});

describe('validation findings', () => {
  const issue = (severity: 'error' | 'warning' | 'info', message: string, ids = {}) => ({
    code: 'X',
    severity,
    message,
    regionId: null,
    modelId: null,
    location: null,
    quickFix: null,
    ...ids,
  });
  const report = {
    issues: [
      issue('error', 'Region a overlaps b', { regionId: 'b' }),
      issue('warning', 'Model m is unused', { modelId: 'm' }),
      issue('info', 'Region gone is empty', { regionId: 'gone' }),
    ],
    errorCount: 1,
    warningCount: 1,
    infoCount: 1,
  };
  const openFindings = () => {
    useValidationStore.setState({ report });
    render(<StatusBar />);
    fireEvent.click(screen.getByTestId('validation-badge'));
    return screen.getByTestId('validation-findings');
  };

  beforeEach(() => {
    const project = useProjectStore.getState().project;
    if (!project) return;
    useProjectStore.getState().setProject({
      ...project,
      leakageModels: [
        {
          type: 'analytical',
          id: 'm',
          name: 'M',
          referenceTemperatureK: 300,
          referencePowerW: 1,
          exponentN: 1,
          gammaPerK: 0.01,
          criticalTemperatureK: 400,
        },
      ],
    });
  });

  it('lists every finding with its severity icon and message', () => {
    const list = openFindings();
    const rows = within(list).getAllByRole('listitem');
    expect(rows.map((row) => row.textContent)).toEqual([
      'Region a overlaps b',
      'Model m is unused',
      'Region gone is empty',
    ]);
    expect(
      rows.map((row) => row.querySelector('[aria-label]')?.getAttribute('aria-label')),
    ).toEqual(['Error', 'Warning', 'Info']);
    // A finding whose region no longer exists leads nowhere.
    expect(within(rows[2] as HTMLElement).queryByRole('button')).toBeNull();
  });

  it('selects the region of a finding and closes', async () => {
    const list = openFindings();
    fireEvent.click(within(list).getByText('Region a overlaps b'));
    expect([...useEditorStore.getState().selectedRegionIds]).toEqual(['b']);
    await waitFor(() => expect(screen.queryByTestId('validation-findings')).toBeNull());
  });

  it('opens the model of a finding in the manager', () => {
    const list = openFindings();
    fireEvent.click(within(list).getByText('Model m is unused'));
    expect(useAppViewStore.getState()).toMatchObject({
      activeDialog: 'leakage-model',
      leakageModelDialogSelection: 'm',
    });
  });

  it('closes on Escape', async () => {
    openFindings();
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    await waitFor(() => expect(screen.queryByTestId('validation-findings')).toBeNull());
  });
});
