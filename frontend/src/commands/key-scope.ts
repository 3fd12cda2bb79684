import { useAppViewStore } from '../stores/app-view-store';

/**
 * Who the keys belong to. "editor": the editor is shown and nothing lies over it, so every shortcut
 * acts. "help": the help view replaces the editor, where keys must not change what cannot be seen.
 * "modal": a dialog, a menu or a popover is open and its controls take the keys.
 */
export type KeyScope = 'editor' | 'help' | 'modal';

export function currentKeyScope(): KeyScope {
  const { activeDialog, openPopups, appView } = useAppViewStore.getState();
  if (activeDialog !== null || openPopups.size > 0) return 'modal';
  return appView === 'help' ? 'help' : 'editor';
}

const windowCommandIds = ['file.exit', 'window.close', 'window.minimize'];

/**
 * The shortcuts that act outside the editor scope. In the help view the file commands show what they do
 * in their own native dialogs and toasts; New is not among them, as its dialog belongs to the editor.
 * The window's own commands end in the close question, which shows over everything.
 */
const liveOutsideEditor: Record<Exclude<KeyScope, 'editor'>, ReadonlySet<string>> = {
  help: new Set(['file.open', 'file.save', 'file.saveAs', ...windowCommandIds]),
  modal: new Set(windowCommandIds),
};

export function shortcutActsIn(scope: KeyScope, commandId: string): boolean {
  return scope === 'editor' || liveOutsideEditor[scope].has(commandId);
}
