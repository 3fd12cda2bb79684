import type { AppCommand } from './app-command';

type CommandLookup = (id: string) => AppCommand | undefined;

let lookUpCommand: CommandLookup = () => undefined;

/** The registry hands in its lookup as it loads, so the screens below it can run its entries by id. */
export function registerCommandLookup(lookUp: CommandLookup): void {
  lookUpCommand = lookUp;
}

export function isCommandEnabled(id: string): boolean {
  const command = lookUpCommand(id);
  return command !== undefined && (command.enabled?.() ?? true);
}

/**
 * Runs a registry entry by id and waits for it. A disabled entry says why when it explains its refusal
 * (the exports do) and returns. A failure of the action reaches the caller, whose toast (from the
 * command wrapper or the action) is the only report.
 */
export async function runCommand(id: string): Promise<void> {
  const command = lookUpCommand(id);
  if (!command) return;
  if (!(command.enabled?.() ?? true)) {
    command.explainRefusal?.();
    return;
  }
  await command.run();
}
