import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { runCommand } from '../../runner/run-command';
import { fallbackDefaultProject } from '../../model/default-project';
import type { LeakagePoint } from '../../model/project';
import { isDesktopApp, openFileDialog } from '../../shell';
import { useProjectStore } from '../../stores/project-store';
// Registers the entries that the runner runs by id.
import '../../commands/registry';

vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('../../shell', () => ({ isDesktopApp: vi.fn(), openFileDialog: vi.fn() }));
vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const points: LeakagePoint[] = [
  { temperatureK: 298.15, multiplier: 1 },
  { temperatureK: 348.15, multiplier: 2 },
];
const models = () => useProjectStore.getState().project?.leakageModels ?? [];

beforeEach(() => {
  vi.mocked(isDesktopApp).mockReturnValue(true);
  vi.mocked(openFileDialog).mockReset().mockResolvedValue('/data/table.csv');
  vi.mocked(invokeCommand).mockReset().mockResolvedValue(points);
  vi.mocked(toast.success).mockReset();
  useProjectStore.getState().setProject(fallbackDefaultProject());
});

describe('importing a leakage table as a model', () => {
  it('names the models Table_1 and Table_2 and reads the file in °C', async () => {
    await runCommand('leakage.importCsv');
    await runCommand('leakage.importCsv');
    expect(openFileDialog).toHaveBeenCalledWith({
      filters: [{ name: 'CSV', extensions: ['csv'] }],
      multiple: false,
    });
    expect(invokeCommand).toHaveBeenCalledWith('vorelith_import_leakage_table', {
      path: '/data/table.csv',
      unit: 'celsius',
    });
    expect(models().map((model) => model.name)).toEqual(['Table_1', 'Table_2']);
    expect(models()[0]).toMatchObject({
      type: 'table',
      referenceTemperatureK: 293.15,
      referencePowerW: 1,
      points,
      extrapolation: 'clamp',
      criticalTemperatureK: 473.15,
    });
    expect(models()[0]?.id).not.toBe(models()[1]?.id);
    expect(useProjectStore.getState().lastCommitLabel).toBe('import-leakage-table');
    expect(toast.success).toHaveBeenLastCalledWith('Imported 2 data point(s)');
  });

  it.each<[string, () => void]>([
    ['the dialog is cancelled', () => vi.mocked(openFileDialog).mockResolvedValue(null)],
    [
      'the back end refuses the file',
      () => vi.mocked(invokeCommand).mockRejectedValue(new Error('x')),
    ],
    ['the page runs outside the shell', () => vi.mocked(isDesktopApp).mockReturnValue(false)],
  ])('commits nothing and adds no toast when %s', async (_, arrange) => {
    arrange();
    await runCommand('leakage.importCsv');
    expect(models()).toEqual([]);
    expect(useProjectStore.getState().past).toHaveLength(0);
    expect(toast.success).not.toHaveBeenCalled();
  });
});
