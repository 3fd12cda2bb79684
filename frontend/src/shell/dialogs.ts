import {
  shellBridge,
  type AskDialogOptions,
  type OpenDialogOptions,
  type SaveDialogOptions,
} from './bridge';

export function openFileDialog(options: OpenDialogOptions): Promise<string | null> {
  return shellBridge().dialog.open(options);
}

export function saveFileDialog(options: SaveDialogOptions): Promise<string | null> {
  return shellBridge().dialog.save(options);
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
