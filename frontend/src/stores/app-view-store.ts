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

interface AppViewState {
  appView: AppView;
  helpDocId: string;
  /** The one open modal dialog; opening another replaces it. */
  activeDialog: DialogId | null;
  leakageModelDialogSelection: string | null;
  setAppView: (view: AppView) => void;
  setHelpDocId: (id: string) => void;
  openHelp: (id: string) => void;
  openDialog: (id: DialogId) => void;
  openLeakageModelDialog: (selection?: string) => void;
  closeDialog: () => void;
}

export const useAppViewStore = create<AppViewState>()((set) => ({
  appView: 'editor',
  helpDocId: 'getting-started',
  activeDialog: null,
  leakageModelDialogSelection: null,
  setAppView: (view) => set({ appView: view }),
  setHelpDocId: (id) => set({ helpDocId: id }),
  openHelp: (id) => set({ appView: 'help', helpDocId: id }),
  openDialog: (id) => set({ activeDialog: id }),
  openLeakageModelDialog: (selection) =>
    set({ activeDialog: 'leakage-model', leakageModelDialogSelection: selection ?? null }),
  closeDialog: () => set({ activeDialog: null, leakageModelDialogSelection: null }),
}));
