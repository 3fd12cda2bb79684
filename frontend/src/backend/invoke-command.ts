import { toast } from 'sonner';
import { fallbackDefaultProject } from '../model/default-project';
import type { ValidationReport } from '../model/project';
import { invokeShellCommand, isDesktopApp } from '../shell';
import { toErrorMessage } from './error-message';

export const desktopOnlyMessage = 'This feature requires the Vorelith desktop application.';

function answerOutsideShell(command: string): unknown {
  if (command === 'vorelith_default_project') return fallbackDefaultProject();
  if (command === 'vorelith_validate') {
    const empty: ValidationReport = { issues: [], errorCount: 0, warningCount: 0, infoCount: 0 };
    return empty;
  }
  toast.error(desktopOnlyMessage);
  throw new Error(desktopOnlyMessage);
}

/**
 * The one path to the back end's commands. A rejection is shown once as an error toast and passed on
 * unchanged, so callers never toast a back-end error again.
 */
export async function invokeCommand<T>(command: string, args?: object): Promise<T> {
  if (!isDesktopApp()) return answerOutsideShell(command) as T;
  try {
    return (await invokeShellCommand(command, args ?? {})) as T;
  } catch (rejection) {
    toast.error(toErrorMessage(rejection));
    throw rejection;
  }
}
