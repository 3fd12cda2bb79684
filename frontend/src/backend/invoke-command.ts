import { toast } from 'sonner';
import { fallbackDefaultProject } from '../model/default-project';
import type { ValidationReport } from '../model/project';
import { invokeShellCommand, isDesktopApp } from '../shell';
import type { ArgsOf, CommandName, ResultOf } from './command-map';
import { toErrorMessage } from './error-message';

export const desktopOnlyMessage = 'This feature requires the Vorelith desktop application.';

function answerOutsideShell(command: CommandName): unknown {
  if (command === 'vorelith_default_project') return fallbackDefaultProject();
  if (command === 'vorelith_validate') {
    const empty: ValidationReport = { issues: [], errorCount: 0, warningCount: 0, infoCount: 0 };
    return empty;
  }
  toast.error(desktopOnlyMessage);
  throw new Error(desktopOnlyMessage);
}

// A command without arguments is called by its name alone.
type ArgsParameter<K extends CommandName> = [ArgsOf<K>] extends [undefined]
  ? [args?: undefined]
  : [args: ArgsOf<K>];

/**
 * The one path to the back end's commands, whose arguments and answer the command map gives by name.
 * A rejection is shown once as an error toast and passed on unchanged, so callers never toast a
 * back-end error again.
 */
export async function invokeCommand<K extends CommandName>(
  command: K,
  ...[args]: ArgsParameter<K>
): Promise<ResultOf<K>> {
  if (!isDesktopApp()) return answerOutsideShell(command) as ResultOf<K>;
  try {
    return (await invokeShellCommand(command, args ?? {})) as ResultOf<K>;
  } catch (rejection) {
    toast.error(toErrorMessage(rejection));
    throw rejection;
  }
}
