import { invokeCommand } from '../backend/invoke-command';
import { computeGrid } from '../operations/grid/compute-grid';
import { parseMmInput } from '../lib/number-input';
import { mmToM, mToMm } from '../lib/units';
import type { GridDefinition, VorelithProject } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { mayDiscardChanges } from './discard-changes';

/** The New Project dialog's texts, as typed. */
export interface NewProjectFields {
  name: string;
  lengthMm: string;
  widthMm: string;
  thicknessMm: string;
  gridN: string;
}

export const initialNewProjectFields: NewProjectFields = {
  name: 'Untitled',
  lengthMm: '42.5',
  widthMm: '42.5',
  thicknessMm: '0.8',
  gridN: '10',
};

export interface NewProjectNumbers {
  lengthM: number;
  widthM: number;
  thicknessM: number;
  longestEdgeCount: number;
}

/** The fields read as numbers; an empty or unreadable field takes its initial value. */
export function readNewProjectNumbers(fields: NewProjectFields): NewProjectNumbers {
  const mm = (text: string, fallback: number) => parseMmInput(text) ?? fallback;
  return {
    lengthM: mmToM(mm(fields.lengthMm, 42.5)),
    widthM: mmToM(mm(fields.widthMm, 42.5)),
    thicknessM: mmToM(mm(fields.thicknessMm, 0.8)),
    // Halves round upward: 2.5 gives 3.
    longestEdgeCount: Math.floor(mm(fields.gridN, 10) + 0.5),
  };
}

/**
 * Replaces the open document by a new project built from the fields. Resolves false, changing nothing,
 * when the user keeps unsaved changes or a command fails (its message already shown).
 */
export async function createNewProject(fields: NewProjectFields): Promise<boolean> {
  if (!(await mayDiscardChanges('create'))) return false;
  const numbers = readNewProjectNumbers(fields);
  let base: VorelithProject;
  let grid: GridDefinition;
  try {
    base = await invokeCommand('vorelith_default_project');
    grid = await computeGrid(
      mToMm(numbers.lengthM),
      mToMm(numbers.widthM),
      numbers.longestEdgeCount,
    );
  } catch {
    return false;
  }
  const project: VorelithProject = {
    ...base,
    projectName: fields.name,
    die: {
      ...base.die,
      name: fields.name,
      lengthXM: numbers.lengthM,
      widthYM: numbers.widthM,
      thicknessZM: numbers.thicknessM,
    },
    grid,
    regions: [],
    leakageModels: [],
  };
  useProjectStore.getState().setProject(project);
  useEditorStore.getState().syncFromUiState(project.uiState);
  return true;
}
