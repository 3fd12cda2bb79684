import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { fallbackDefaultProject } from '../../model/default-project';
import type { MetricsResult, VorelithProject } from '../../model/project';
import { isDesktopApp } from '../../shell';
import {
  encodeCanvasPng,
  exportImageSize,
  renderDieRegionsImage,
  type DieRegionsImageSettings,
} from './die-regions-image';
import { drawnTexts, RecordingContext } from './recording-context';
import { mmRect, testRegion } from './scene-fixtures';

vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', () => ({ isDesktopApp: vi.fn() }));

const settings: DieRegionsImageSettings = {
  displayMode: 'power',
  showLabels: true,
  discretePalette: 'google',
  sequentialPalette: 'red',
  previewTemperatureC: 60,
  powerPreviewFactor: 2,
};

function project(): VorelithProject {
  const base = fallbackDefaultProject();
  return {
    ...base,
    die: { ...base.die, lengthXM: 0.02, widthYM: 0.01 },
    regions: [testRegion({ id: 'cpu', name: 'CPU', polygon: { vertices: mmRect(0, 0, 10, 10) } })],
  };
}

const metrics: MetricsResult = {
  regions: [
    {
      regionId: 'cpu',
      areaM2: 1e-4,
      effectiveDynamicPowerW: 1,
      leakagePowerW: 0.5,
      totalPowerW: 1.5,
      powerDensityWPerM2: 15_000,
    },
  ],
  totalDynamicPowerW: 1,
  totalLeakagePowerW: 0.5,
  totalPowerW: 1.5,
  coverage: { coveredCells: 0, totalCells: 100, multiplyCoveredCells: 0, coverageFraction: 0 },
};

function stubContext(): RecordingContext {
  const recorder = new RecordingContext();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(
    recorder.asContext() as unknown as ReturnType<HTMLCanvasElement['getContext']>,
  );
  return recorder;
}

describe('exportImageSize', () => {
  it.each([
    ['a die twice as long as wide', 0.02, 0.01, { width: 2400, height: 1200 }],
    ['a die twice as wide as long', 0.01, 0.02, { width: 1200, height: 2400 }],
    ['a square die', 0.0425, 0.0425, { width: 2400, height: 2400 }],
    ['rounding halves up', 0.003, 0.002, { width: 2400, height: 1600 }],
    ['a very thin die keeps one pixel', 1, 1e-6, { width: 2400, height: 1 }],
    ['a die without length', 0, 0.01, { width: 2400, height: 2400 }],
    ['a die with negative width', 0.01, -0.01, { width: 2400, height: 2400 }],
  ])('%s', (_name, length, width, expected) => {
    expect(exportImageSize(length, width)).toEqual(expected);
  });
});

describe('renderDieRegionsImage', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    vi.mocked(isDesktopApp).mockReturnValue(true);
    vi.mocked(invokeCommand).mockResolvedValue(metrics);
  });

  it('draws a 20 x 10 mm die on a 4800 x 2400 canvas at scale 2', async () => {
    const recorder = stubContext();
    const canvas = await renderDieRegionsImage(settings, project());
    expect([canvas.width, canvas.height]).toEqual([4800, 2400]);
    const calls = recorder.calls;
    expect(calls[0]?.op).toBe('fillRect');
    expect(calls.at(-1)?.op).toBe('strokeRect');
    // Outlines are one device pixel: half a layout pixel at scale 2.
    expect(calls.find((call) => call.op === 'stroke')?.style.lineWidth).toBe(0.5);
  });

  it('requests fresh metrics and applies the power preview factor', async () => {
    const recorder = stubContext();
    const shown = project();
    await renderDieRegionsImage(settings, shown);
    expect(invokeCommand).toHaveBeenCalledWith('vorelith_metrics', {
      project: shown,
      previewTemperatureC: 60,
    });
    expect(drawnTexts(recorder.calls)).toEqual(['2.5 W']);
  });

  it('draws without metrics outside the desktop shell', async () => {
    vi.mocked(isDesktopApp).mockReturnValue(false);
    const recorder = stubContext();
    await renderDieRegionsImage(settings, project());
    expect(invokeCommand).not.toHaveBeenCalled();
    expect(drawnTexts(recorder.calls)).toEqual(['CPU']);
  });

  it('fails when no drawing context can be had', async () => {
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
    await expect(renderDieRegionsImage(settings, project())).rejects.toThrow(
      'Failed to create export canvas',
    );
  });

  it('passes a failed metrics request on', async () => {
    vi.mocked(invokeCommand).mockRejectedValue({ kind: 'geometry', message: 'bad polygon' });
    stubContext();
    await expect(renderDieRegionsImage(settings, project())).rejects.toEqual({
      kind: 'geometry',
      message: 'bad polygon',
    });
  });
});

describe('encodeCanvasPng', () => {
  it.each([
    ['no blob', null],
    ['an empty blob', new Blob([])],
  ])('fails on %s', async (_name, blob) => {
    const canvas = document.createElement('canvas');
    vi.spyOn(canvas, 'toBlob').mockImplementation((callback) => callback(blob));
    await expect(encodeCanvasPng(canvas)).rejects.toThrow('Failed to encode image');
  });

  it('encodes as image/png', async () => {
    const canvas = document.createElement('canvas');
    const png = new Blob([new Uint8Array([137, 80, 78, 71])], { type: 'image/png' });
    const toBlob = vi.spyOn(canvas, 'toBlob').mockImplementation((callback) => callback(png));
    await expect(encodeCanvasPng(canvas)).resolves.toBe(png);
    expect(toBlob.mock.calls[0]?.[1]).toBe('image/png');
  });
});
