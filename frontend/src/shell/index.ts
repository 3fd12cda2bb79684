// The page's one door to the desktop shell.
export {
  isDesktopApp,
  type AskDialogOptions,
  type FileFilter,
  type OpenDialogOptions,
  type ResizeDirection,
  type SaveDialogOptions,
  type ShellWindow,
  type Unlisten,
} from './bridge';
export { invokeShellCommand } from './invoke';
export { projectJson, WrittenArgs } from './args-json';
export { listenShellEvent } from './events';
export { getCurrentAppWindow, withCurrentWindow } from './current-window';
export { askDialog, askThreeWayDialog, openFileDialog, saveFileDialog } from './dialogs';
export type { ThreeWayAnswer } from './dialogs';
export { revealItemInDir } from './opener';
export { assetUrl } from './asset-url';
