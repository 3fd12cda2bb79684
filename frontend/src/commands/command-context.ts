/** Window and layout operations that only the application frame owns, registered by the editor view. */
export interface CommandContext {
  close: () => void | Promise<void>;
  fitToWindow: () => void;
  toggleSidebar: () => void;
  toggleProperties: () => void;
  minimize: () => void | Promise<void>;
  toggleMaximize: () => void | Promise<void>;
}

let context: CommandContext | null = null;

export function setCommandContext(next: CommandContext): void {
  context = next;
}

export function getCommandContext(): CommandContext {
  if (!context) throw new Error('Command context not initialized');
  return context;
}
