import { toast } from 'sonner';
import {
  shellBridge,
  type AskDialogOptions,
  type OpenDialogOptions,
  type SaveDialogOptions,
} from './bridge';

// The shell refuses a chosen path that the page could not read (one that is not valid UTF-8) with its
// message: the user reads it, and the dialog counts as cancelled.
async function chosenPath(answer: Promise<string | null>): Promise<string | null> {
  try {
    return await answer;
  } catch (refusal) {
    toast.error(refusal instanceof Error ? refusal.message : String(refusal));
    return null;
  }
}

export function openFileDialog(options: OpenDialogOptions): Promise<string | null> {
  return chosenPath(shellBridge().dialog.open(options));
}

export function saveFileDialog(options: SaveDialogOptions): Promise<string | null> {
  return chosenPath(shellBridge().dialog.save(options));
}

export async function askDialog(
  message: string,
  options: Omit<AskDialogOptions, 'otherLabel'>,
): Promise<boolean> {
  return (await shellBridge().dialog.ask(message, options)) === true;
}

/** The button chosen in a question with three: OK, the other one, or cancel (also Escape). */
export type ThreeWayAnswer = 'ok' | 'other' | 'cancel';

export async function askThreeWayDialog(
  message: string,
  options: AskDialogOptions & { otherLabel: string },
): Promise<ThreeWayAnswer> {
  const answer = await shellBridge().dialog.ask(message, options);
  return answer === 'other' ? 'other' : answer === true ? 'ok' : 'cancel';
}
