import { create } from 'zustand';
import { invokeCommand } from '../backend/invoke-command';
import type { ValidationReport } from '../model/project';
import { useProjectStore } from './project-store';

/** Validation runs this long after the last change of the project. */
export const validateDebounceMs = 300;

interface ValidationState {
  report: ValidationReport | null;
  isValidating: boolean;
  debounceTimer: ReturnType<typeof setTimeout> | null;
  scheduleValidate: () => void;
  flush: () => Promise<ValidationReport | null>;
  setReport: (report: ValidationReport) => void;
}

export const useValidationStore = create<ValidationState>()((set, get) => ({
  report: null,
  isValidating: false,
  debounceTimer: null,

  scheduleValidate: () => {
    const pending = get().debounceTimer;
    if (pending !== null) clearTimeout(pending);
    const debounceTimer = setTimeout(() => void get().flush(), validateDebounceMs);
    set({ debounceTimer });
  },

  // An answer or a failure forgets the timer handle, but a timer still pending fires all the same.
  flush: async () => {
    const project = useProjectStore.getState().project;
    if (!project) return null;
    set({ isValidating: true });
    try {
      const report = await invokeCommand('vorelith_validate', { project });
      set({ report, isValidating: false, debounceTimer: null });
      return report;
    } catch {
      // The command wrapper has shown the failure; the last report stays.
      set({ isValidating: false, debounceTimer: null });
      return null;
    }
  },

  setReport: (report) => set({ report }),
}));

/** Schedules validation on every change of the document object; gives the function that ends it. */
export function subscribeValidateOnChange(): () => void {
  return useProjectStore.subscribe((state, previous) => {
    if (state.project !== previous.project) useValidationStore.getState().scheduleValidate();
  });
}
