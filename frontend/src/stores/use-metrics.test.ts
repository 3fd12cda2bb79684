import { act, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../backend/invoke-command';
import * as powerPreview from '../lib/power-preview';
import { fallbackDefaultProject } from '../model/default-project';
import type { MetricsResult } from '../model/project';
import { useEditorStore } from './editor-store';
import { requestMetrics } from './metrics-requests';
import { useMetrics } from './use-metrics';
import { useProjectStore } from './project-store';

vi.mock('../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);

const answer: MetricsResult = {
  regions: [
    {
      regionId: 'r1',
      areaM2: 1e-6,
      effectiveDynamicPowerW: 2,
      leakagePowerW: 0.5,
      totalPowerW: 2.5,
      powerDensityWPerM2: 2.5e6,
    },
  ],
  totalDynamicPowerW: 2,
  totalLeakagePowerW: 0.5,
  totalPowerW: 2.5,
  coverage: { coveredCells: 1, totalCells: 100, multiplyCoveredCells: 0, coverageFraction: 0.01 },
};

beforeEach(() => {
  invoke.mockReset();
  invoke.mockResolvedValue(answer);
  useProjectStore.getState().setProject(fallbackDefaultProject());
  useEditorStore.setState({ previewTemperatureC: 85, powerPreviewFactor: 1 });
});

describe('useMetrics', () => {
  it('asks for the metrics of the document at the preview temperature and gives the answer', async () => {
    const { result } = renderHook(() => useMetrics());
    expect(result.current).toBeNull();
    await waitFor(() => expect(result.current).toEqual(answer));
    expect(invoke).toHaveBeenCalledWith('vorelith_metrics', {
      project: useProjectStore.getState().project,
      previewTemperatureC: 85,
    });
  });

  it('scales dynamic power by the factor without a new request', async () => {
    const { result } = renderHook(() => useMetrics());
    await waitFor(() => expect(result.current).not.toBeNull());
    act(() => useEditorStore.getState().setPowerPreviewFactor(2));
    expect(result.current).toMatchObject({
      totalDynamicPowerW: 4,
      totalLeakagePowerW: 0.5,
      totalPowerW: 4.5,
    });
    expect(result.current?.regions[0]?.powerDensityWPerM2).toBeCloseTo(4.5e6);
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it('asks again when the document or the preview temperature changes', async () => {
    renderHook(() => useMetrics());
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(1));
    act(() => useEditorStore.getState().setPreviewTemperatureC(25));
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(2));
    expect(invoke.mock.calls[1]?.[1]).toMatchObject({ previewTemperatureC: 25 });
    act(() =>
      useProjectStore.getState().commit('die-name', (draft) => ({
        ...draft,
        die: { ...draft.die, name: `${draft.die.name}!` },
      })),
    );
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(3));
  });

  it('sends the latest document once the frame is drawn when commits come before it', async () => {
    renderHook(() => useMetrics());
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(1));
    await act(async () => {});
    act(() => {
      const { commit } = useProjectStore.getState();
      commit('die-name', (draft) => ({ ...draft, projectName: 'first' }));
      commit('die-name', (draft) => ({ ...draft, projectName: 'second' }));
    });
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(2));
    expect(invoke.mock.calls[1]?.[1]).toMatchObject({ project: { projectName: 'second' } });
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(invoke).toHaveBeenCalledTimes(2);
  });

  it('drops the kept metrics when a request fails', async () => {
    const { result } = renderHook(() => useMetrics());
    await waitFor(() => expect(result.current).not.toBeNull());
    invoke.mockRejectedValueOnce({ kind: 'format', message: 'bad project' });
    act(() => useEditorStore.getState().setPreviewTemperatureC(30));
    await waitFor(() => expect(result.current).toBeNull());
  });

  it('keeps the answer of the last request when changes come while one is under way', async () => {
    const answers: ((value: MetricsResult) => void)[] = [];
    invoke.mockImplementation(() => new Promise((resolve) => answers.push(resolve)));
    const { result } = renderHook(() => useMetrics());
    await waitFor(() => expect(answers).toHaveLength(1));
    act(() => useEditorStore.getState().setPreviewTemperatureC(30));
    act(() => useEditorStore.getState().setPreviewTemperatureC(40));
    await act(async () => answers[0]?.({ ...answer, totalPowerW: 1 }));
    await waitFor(() => expect(answers).toHaveLength(2));
    expect(invoke.mock.calls[1]?.[1]).toMatchObject({ previewTemperatureC: 40 });
    await act(async () => answers[1]?.({ ...answer, totalPowerW: 2 }));
    expect(result.current?.totalPowerW).toBe(2);
  });

  it('asks about a newly opened document without waiting for the answer about the one before', async () => {
    invoke.mockReturnValueOnce(new Promise(() => undefined));
    const { result } = renderHook(() => useMetrics());
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(1));
    act(() => useProjectStore.getState().setProject(fallbackDefaultProject()));
    await waitFor(() => expect(result.current).toEqual(answer));
    expect(invoke).toHaveBeenCalledTimes(2);
  });

  it('sends one request for all the views that show the same project and previews it once', async () => {
    const preview = vi.spyOn(powerPreview, 'applyPowerPreviewFactor');
    invoke.mockResolvedValue({ ...answer });
    const views = [1, 2, 3, 4].map(() => renderHook(() => useMetrics()));
    for (const view of views) await waitFor(() => expect(view.result.current).toEqual(answer));
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(preview).toHaveBeenCalledTimes(1);
  });

  it('asks again on a commit without drawing the view, which an answer draws', async () => {
    let draws = 0;
    const { result } = renderHook(() => {
      draws++;
      return useMetrics();
    });
    await waitFor(() => expect(result.current).not.toBeNull());
    const drawn = draws;
    let reply: (value: MetricsResult) => void = () => {};
    invoke.mockImplementationOnce(() => new Promise((resolve) => (reply = resolve)));
    act(() =>
      useProjectStore.getState().commit('die-name', (draft) => ({
        ...draft,
        die: { ...draft.die, name: `${draft.die.name}!` },
      })),
    );
    await waitFor(() => expect(invoke).toHaveBeenCalledTimes(2));
    expect(draws).toBe(drawn);
    await act(async () => reply({ ...answer, totalPowerW: 7 }));
    expect(result.current?.totalPowerW).toBe(7);
  });

  it('gives a later ask about the same document and temperature the last answer, without a request', async () => {
    const { result } = renderHook(() => useMetrics());
    await waitFor(() => expect(result.current).toEqual(answer));
    const project = useProjectStore.getState().project;
    if (!project) throw new Error('no project');
    await expect(requestMetrics(project, 85)).resolves.toEqual(answer);
    expect(invoke).toHaveBeenCalledTimes(1);
    await requestMetrics(project, 60);
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(invoke).toHaveBeenLastCalledWith('vorelith_metrics', {
      project,
      previewTemperatureC: 60,
    });
  });
});
