import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { celsiusToKelvin } from '../../lib/units';
import { randomUuid } from '../../lib/uuid';
import type { LeakagePoint, TableLeakageModel } from '../../model/project';
import { isDesktopApp, openFileDialog } from '../../shell';
import { useProjectStore } from '../../stores/project-store';

const csvFilters = [{ name: 'CSV', extensions: ['csv'] }];
const importedReferenceC = 20;
const importedCriticalC = 200;

export function importedPointsMessage(count: number): string {
  return `Imported ${count} data point(s)`;
}

/**
 * Lets the user choose a leakage table in CSV (temperatures in °C) and reads its points; null when the
 * choice was cancelled, outside the desktop shell, or the back end refused the file (its toast says why).
 */
export async function readLeakageTableCsv(): Promise<LeakagePoint[] | null> {
  if (!isDesktopApp()) return null;
  const path = await openFileDialog({ filters: csvFilters, multiple: false });
  if (typeof path !== 'string') return null;
  try {
    return await invokeCommand('vorelith_import_leakage_table', {
      path,
      unit: 'celsius',
    });
  } catch {
    return null;
  }
}

/** Makes a new table model of the project from a CSV file. */
export async function importLeakageTableModel(): Promise<void> {
  if (!useProjectStore.getState().project) return;
  const points = await readLeakageTableCsv();
  const { project, commit } = useProjectStore.getState();
  if (!points || !project) return;
  const model: TableLeakageModel = {
    type: 'table',
    id: randomUuid(),
    name: `Table_${project.leakageModels.length + 1}`,
    referenceTemperatureK: celsiusToKelvin(importedReferenceC),
    referencePowerW: 1,
    points,
    extrapolation: 'clamp',
    criticalTemperatureK: celsiusToKelvin(importedCriticalC),
  };
  commit('import-leakage-table', (draft) => {
    draft.leakageModels.push(model);
    return draft;
  });
  toast.success(importedPointsMessage(points.length));
}
