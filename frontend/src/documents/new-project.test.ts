import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import {
  createNewProject,
  initialNewProjectFields,
  readNewProjectNumbers,
  type NewProjectFields,
} from './new-project';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const store = () => useProjectStore.getState();
const fields = (changes: Partial<NewProjectFields>) => ({ ...initialNewProjectFields, ...changes });

describe('reading the New Project fields', () => {
  it.each([
    ['the initial texts', {}, [0.0425, 0.0425, 0.0008, 10]],
    ['Grid N 2.5 rounds half up', { gridN: '2.5' }, [0.0425, 0.0425, 0.0008, 3]],
    ['Grid N 3.49 rounds down', { gridN: '3.49' }, [0.0425, 0.0425, 0.0008, 3]],
    ['Grid N typed in mm', { gridN: '12 mm' }, [0.0425, 0.0425, 0.0008, 12]],
    ['unreadable length', { lengthMm: 'abc' }, [0.0425, 0.0425, 0.0008, 10]],
    ['empty fields', { widthMm: '', thicknessMm: ' ', gridN: '' }, [0.0425, 0.0425, 0.0008, 10]],
    ['a decimal comma', { lengthMm: '12,5' }, [0.0125, 0.0425, 0.0008, 10]],
    ['zero thickness is kept', { thicknessMm: '0' }, [0.0425, 0.0425, 0, 10]],
    ['Grid N 0 is kept for the grid to refuse', { gridN: '0' }, [0.0425, 0.0425, 0.0008, 0]],
  ])('%s', (_, changes, [lengthM, widthM, thicknessM, longestEdgeCount]) => {
    const numbers = readNewProjectNumbers(fields(changes));
    expect(numbers.lengthM).toBeCloseTo(lengthM ?? NaN, 12);
    expect(numbers.widthM).toBeCloseTo(widthM ?? NaN, 12);
    expect(numbers.thicknessM).toBeCloseTo(thicknessM ?? NaN, 12);
    expect(numbers.longestEdgeCount).toBe(longestEdgeCount);
  });
});

describe('createNewProject', () => {
  let shell: FakeShell;
  const grid = {
    longestEdgeCount: 3,
    nx: 3,
    ny: 2,
    cellSizeXM: 0.01,
    cellSizeYM: 0.01,
    snapEnabled: true,
  };

  beforeEach(() => {
    vi.clearAllMocks();
    shell = installFakeShell((cmd, args) => {
      if (cmd === 'vorelith_default_project') return fallbackDefaultProject();
      if (cmd === 'vorelith_compute_grid') {
        if (args.longestEdgeCount === 0)
          throw { kind: 'invalidInput', message: 'Grid N must be 1 to 1000' };
        return grid;
      }
      throw new Error(`unexpected command ${cmd}`);
    });
    store().setProject({ ...fallbackDefaultProject(), projectName: 'Old' }, '/p/old.vorelith.json');
  });
  afterEach(removeFakeShell);

  it('builds the project from the default with the typed name, die and computed grid, without a path', async () => {
    const typed = fields({
      name: ' Chip A ',
      lengthMm: '30',
      widthMm: '20',
      thicknessMm: '0.5',
      gridN: '2.5',
    });
    await expect(createNewProject(typed)).resolves.toBe(true);
    expect(shell.calls('vorelith_compute_grid')).toEqual([
      { lengthXMm: 30, widthYMm: 20, longestEdgeCount: 3 },
    ]);
    const created = store().project;
    expect(created).toMatchObject({
      projectName: ' Chip A ',
      die: {
        name: ' Chip A ',
        lengthXM: 0.03,
        widthYM: 0.02,
        thicknessZM: 0.0005,
        originXM: 0,
        originYM: 0,
      },
      grid,
      regions: [],
      leakageModels: [],
    });
    expect(store()).toMatchObject({ filePath: null, isDirty: false });
  });

  it('keeps the open document when the grid is refused', async () => {
    await expect(createNewProject(fields({ gridN: '0' }))).resolves.toBe(false);
    expect(toast.error).toHaveBeenCalledWith('Grid N must be 1 to 1000');
    expect(store().project?.projectName).toBe('Old');
  });

  it('asks before discarding unsaved changes and keeps them when declined', async () => {
    store().commit('die-name', (project) => ({ ...project, projectName: 'Old+edit' }));
    shell.ask.mockResolvedValueOnce(false);
    await expect(createNewProject(initialNewProjectFields)).resolves.toBe(false);
    expect(shell.ask).toHaveBeenCalledWith(
      'The current project has unsaved changes. Save them before creating a new project?',
      {
        title: 'New Project',
        kind: 'warning',
        okLabel: 'Save',
        otherLabel: "Don't Save",
        cancelLabel: 'Cancel',
      },
    );
    expect(shell.calls('vorelith_default_project')).toEqual([]);
    expect(store().project?.projectName).toBe('Old+edit');
  });
});
