import { create } from 'zustand';

export type AppView = 'editor' | 'help';

export type DialogId =
  | 'about'
  | 'unsaved-changes'
  | 'new-project'
  | 'export-csv'
  | 'grid-settings'
  | 'rename-region'
  | 'split-region'
  | 'merge-conflict'
  | 'leakage-model';

// The dialogs that the editor view holds. Asked for while the help view is shown, they bring the editor
// back, so that they open where they can be seen rather than behind the help.
const editorDialogs: ReadonlySet<DialogId> = new Set<DialogId>([
  'new-project',
  'export-csv',
  'grid-settings',
  'rename-region',
  'split-region',
  'merge-conflict',
]);

interface AppViewState {
  appView: AppView;
  helpDocId: string;
  /** The one open modal dialog; opening another replaces it. */
  activeDialog: DialogId | null;
  leakageModelDialogSelection: string | null;
  /** The menus and popovers that are open, by name; each takes the keys while it is open. */
  openPopups: ReadonlySet<string>;
  setAppView: (view: AppView) => void;
  setHelpDocId: (id: string) => void;
  openHelp: (id: string) => void;
  openDialog: (id: DialogId) => void;
  openLeakageModelDialog: (selection?: string) => void;
  closeDialog: () => void;
  setPopupOpen: (name: string, open: boolean) => void;
}

export const useAppViewStore = create<AppViewState>()((set) => ({
  appView: 'editor',
  helpDocId: 'getting-started',
  activeDialog: null,
  leakageModelDialogSelection: null,
  openPopups: new Set(),
  setAppView: (view) => set({ appView: view }),
  setHelpDocId: (id) => set({ helpDocId: id }),
  openHelp: (id) => set({ appView: 'help', helpDocId: id }),
  openDialog: (id) =>
    set(({ appView }) => ({
      activeDialog: id,
      appView: editorDialogs.has(id) ? 'editor' : appView,
    })),
  openLeakageModelDialog: (selection) =>
    set({ activeDialog: 'leakage-model', leakageModelDialogSelection: selection ?? null }),
  closeDialog: () => set({ activeDialog: null, leakageModelDialogSelection: null }),
  setPopupOpen: (name, open) =>
    set(({ openPopups }) => {
      if (openPopups.has(name) === open) return {};
      const next = new Set(openPopups);
      if (open) next.add(name);
      else next.delete(name);
      return { openPopups: next };
    }),
}));
