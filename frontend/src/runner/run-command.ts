import { toast } from 'sonner';
import {
  exportBlockReason,
  noLeakageModelsMessage,
  projectHasLeakageModels,
} from '../exchange/export-gate';
import { findCommand } from '../commands/registry';

export function isCommandEnabled(id: string): boolean {
  const command = findCommand(id);
  return command !== undefined && (command.enabled?.() ?? true);
}

// Why a refused export does not run; the other commands are refused silently.
function explainRefusal(id: string) {
  if (id === 'file.exportCsv' || id === 'file.exportEcxml') {
    const reason = exportBlockReason();
    if (reason) toast.error(reason);
  } else if (id === 'file.exportLeakageXml' && !projectHasLeakageModels()) {
    toast.error(noLeakageModelsMessage);
  }
}

/**
 * Runs a registry entry by id and waits for it. A disabled export says why; other disabled entries return
 * silently. A failure of the action reaches the caller, whose toast (from the command wrapper or the
 * action) is the only report.
 */
export async function runCommand(id: string): Promise<void> {
  const command = findCommand(id);
  if (!command) return;
  if (!(command.enabled?.() ?? true)) {
    explainRefusal(id);
    return;
  }
  await command.run();
}
