// The surface the desktop shell injects at document start. Only this folder touches it.

export type Unlisten = () => Promise<void>;

export type ResizeDirection =
  'North' | 'South' | 'East' | 'West' | 'NorthEast' | 'NorthWest' | 'SouthEast' | 'SouthWest';

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  filters?: FileFilter[];
  multiple?: false;
  defaultPath?: string;
}

export interface SaveDialogOptions {
  title?: string;
  filters?: FileFilter[];
  defaultPath?: string;
}

export interface AskDialogOptions {
  title?: string;
  kind?: 'info' | 'warning' | 'error';
  okLabel?: string;
  cancelLabel?: string;
  /** A third button between the cancel and the OK buttons, answered as "other". */
  otherLabel?: string;
}

export interface ShellWindow {
  destroy(): Promise<void>;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  isMaximized(): Promise<boolean>;
  onResized(handler: () => void): Promise<Unlisten>;
  startDragging(): Promise<void>;
  startResizeDragging(direction: ResizeDirection): Promise<void>;
}

/**
 * A command's arguments written as JSON text, or as the texts whose concatenation that text is. The
 * shell keeps the longer ones of the latter (a project's region texts) for the next commands, so that
 * a text the page sends again travels as a number.
 */
export type ArgsJson = string | readonly string[];

export interface ShellBridge {
  invoke(cmd: string, args: object): Promise<unknown>;
  /** `invoke` with the arguments already written as JSON text. */
  invokeJson(cmd: string, argsJson: ArgsJson): Promise<unknown>;
  /** `invokeJson` for a text of megabytes, which goes to the shell in parts, a message each. */
  invokeUploaded(cmd: string, argsJson: string): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<Unlisten>;
  window: ShellWindow;
  dialog: {
    open(options: OpenDialogOptions): Promise<string | null>;
    save(options: SaveDialogOptions): Promise<string | null>;
    ask(message: string, options: AskDialogOptions): Promise<boolean | 'other'>;
  };
  opener: {
    revealItemInDir(path: string): Promise<void>;
  };
  assetUrl(path: string): string;
}

declare global {
  interface Window {
    __VORELITH_SHELL__?: boolean;
    __vorelith?: ShellBridge;
  }
}

/** True when the page runs inside the desktop shell. */
export function isDesktopApp(): boolean {
  return typeof window !== 'undefined' && window.__VORELITH_SHELL__ === true;
}

/** The bridge object; callers ask `isDesktopApp` first. */
export function shellBridge(): ShellBridge {
  const bridge = typeof window === 'undefined' ? undefined : window.__vorelith;
  if (!bridge) throw new Error('The desktop shell bridge is not available');
  return bridge;
}
