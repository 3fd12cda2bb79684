/** One entry of the command registry. */
export interface AppCommand {
  /** Dotted id, group then verb ("file.saveAs"). */
  id: string;
  label: string;
  /** The chord shown in menus and matched by the keyboard handler ("Ctrl+Shift+S", "L"). */
  shortcut?: string;
  /** Evaluated on demand from the current stores; absent means always enabled. */
  enabled?: () => boolean;
  /** Tells why a disabled entry does not run; absent means it is refused silently. */
  explainRefusal?: () => void;
  run: () => void | Promise<void>;
}
