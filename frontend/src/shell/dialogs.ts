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

export function askDialog(message: string, options: AskDialogOptions): Promise<boolean> {
  return shellBridge().dialog.ask(message, options);
}
