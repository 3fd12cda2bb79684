// A stand-in for the desktop shell's bridge in unit tests: commands answered by a handler, dialogs and
// questions answered from queues, every call recorded.
import { vi } from 'vitest';
import type {
  ArgsJson,
  AskDialogOptions,
  OpenDialogOptions,
  SaveDialogOptions,
  ShellBridge,
} from './bridge';

export type CommandHandler = (cmd: string, args: Record<string, unknown>) => unknown;

export interface FakeShell {
  invoke: ReturnType<
    typeof vi.fn<(cmd: string, args: Record<string, unknown>) => Promise<unknown>>
  >;
  open: ReturnType<typeof vi.fn<(options: OpenDialogOptions) => Promise<string | null>>>;
  save: ReturnType<typeof vi.fn<(options: SaveDialogOptions) => Promise<string | null>>>;
  ask: ReturnType<
    typeof vi.fn<(message: string, options: AskDialogOptions) => Promise<boolean | 'other'>>
  >;
  reveal: ReturnType<typeof vi.fn<(path: string) => Promise<void>>>;
  /** The commands sent, by name, with their arguments. */
  calls: (name: string) => Record<string, unknown>[];
}

/**
 * Installs a fake shell. `handle` answers each command: its value resolves the command, a thrown value
 * rejects it (as the back end's AppError or argument text would).
 */
export function installFakeShell(handle: CommandHandler): FakeShell {
  const invoke = vi.fn((cmd: string, args: Record<string, unknown>) => {
    try {
      return Promise.resolve(handle(cmd, args));
    } catch (rejection) {
      return Promise.reject(rejection as Error);
    }
  });
  const fake: FakeShell = {
    invoke,
    open: vi.fn(() => Promise.resolve(null)),
    save: vi.fn(() => Promise.resolve(null)),
    ask: vi.fn(() => Promise.resolve<boolean | 'other'>(false)),
    reveal: vi.fn(() => Promise.resolve()),
    calls: (name) => invoke.mock.calls.filter(([cmd]) => cmd === name).map(([, args]) => args),
  };
  window.__VORELITH_SHELL__ = true;
  window.__vorelith = {
    invoke,
    invokeJson: (cmd: string, argsJson: ArgsJson) =>
      invoke(
        cmd,
        JSON.parse(typeof argsJson === 'string' ? argsJson : argsJson.join('')) as Record<
          string,
          unknown
        >,
      ),
    invokeUploaded: (cmd: string, argsJson: string) =>
      invoke(cmd, JSON.parse(argsJson) as Record<string, unknown>),
    dialog: { open: fake.open, save: fake.save, ask: fake.ask },
    opener: { revealItemInDir: fake.reveal },
  } as unknown as ShellBridge;
  return fake;
}

export function removeFakeShell(): void {
  delete window.__VORELITH_SHELL__;
  delete window.__vorelith;
}
