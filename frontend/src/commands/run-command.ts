import { findCommand } from './registry';

export function isCommandEnabled(id: string): boolean {
  const command = findCommand(id);
  return command !== undefined && (command.enabled?.() ?? true);
}

/**
 * Runs a registry entry by id and waits for it. A disabled entry returns silently; a failure of the action
 * reaches the caller, whose toast (from the command wrapper or the action) is the only report.
 */
export async function runCommand(id: string): Promise<void> {
  const command = findCommand(id);
  if (!command || !(command.enabled?.() ?? true)) return;
  await command.run();
}
