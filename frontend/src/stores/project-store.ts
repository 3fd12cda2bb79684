import { create } from 'zustand';
import { timed } from '../lib/page-timings';
import { defaultDiscretePalette } from '../lib/palettes';
import {
  migrateGoalMode,
  migrateLegacyColors,
  withRenderModeDefault,
  withVisibilityDefaults,
  type StoredRegion,
} from '../lib/region-helpers';
import type { DieRegion, VorelithProject } from '../model/project';
import type { CommitLabel } from './commit-labels';
import { draftOf, storeChanged, storedDocument } from './document-copies';

export const maxHistoryEntries = 50;
/** Commits with one label closer together than this form one undo step. */
export const coalesceWindowMs = 500;

export type ProjectChange = (project: VorelithProject) => VorelithProject;

/** The document with its history, dirty flag and coalescing at one moment. */
export type HistoryCheckpoint = Readonly<
  Pick<
    ProjectState,
    'project' | 'isDirty' | 'past' | 'future' | 'lastCommitLabel' | 'lastCommitTime'
  >
>;

export function historyCheckpointOf(state: HistoryCheckpoint): HistoryCheckpoint {
  const { project, isDirty, past, future, lastCommitLabel, lastCommitTime } = state;
  return { project, isDirty, past, future, lastCommitLabel, lastCommitTime };
}

/** The store as one edit of a field found it; `takeBackEdit` returns to it. */
export interface EditMark {
  readonly state: HistoryCheckpoint;
}

interface ProjectState {
  project: VorelithProject | null;
  isDirty: boolean;
  filePath: string | null;
  past: VorelithProject[];
  future: VorelithProject[];
  lastCommitLabel: CommitLabel | null;
  lastCommitTime: number;
  setProject: (project: VorelithProject, filePath?: string | null) => void;
  /**
   * Installs what `change` makes of a draft of the document. The draft's parts are fresh copies but for
   * its region records, which are the stored ones, frozen: the change replaces a record it changes.
   * A change that leaves every value as it was installs nothing, records no step and keeps the redo list.
   */
  commit: (label: CommitLabel, change: ProjectChange) => void;
  commitThrottled: (label: CommitLabel, change: ProjectChange) => void;
  undo: () => void;
  redo: () => void;
  markClean: () => void;
  markDirty: () => void;
  setFilePath: (path: string | null) => void;
  canUndo: () => boolean;
  canRedo: () => boolean;
  /** Marks the start of one edit of a field, whose commits `takeBackEdit` may take back. */
  beginEdit: () => EditMark;
  /**
   * Returns the document, its history and its marks to where the edit began, as if its commits had
   * never been made, provided they were all under one label with no other commit, undo, redo or new
   * document in between; tells whether it did.
   */
  takeBackEdit: (mark: EditMark) => boolean;
}

/** A deep copy through the JSON form, so a copy holds exactly what the JSON form carries. */
export function cloneProject(project: VorelithProject): VorelithProject {
  return JSON.parse(JSON.stringify(project)) as VorelithProject;
}

function pushHistory(past: VorelithProject[], snapshot: VorelithProject): VorelithProject[] {
  return [...past, snapshot].slice(-maxHistoryEntries);
}

function normalizeRegions(regions: StoredRegion[]): DieRegion[] {
  return migrateLegacyColors(regions, defaultDiscretePalette).map((region) =>
    withVisibilityDefaults(withRenderModeDefault(migrateGoalMode(region))),
  );
}

/** True when the stored document holds the other one's parts, each the very same object. */
function sameDocument(next: VorelithProject, previous: VorelithProject): boolean {
  const nextParts = Object.entries(next);
  return (
    nextParts.length === Object.keys(previous).length &&
    nextParts.every(([key, part]) => (previous as unknown as Record<string, unknown>)[key] === part)
  );
}

export const useProjectStore = create<ProjectState>()((set, get) => {
  // The edit that began last, while nothing but its own commits followed it.
  let openEdit: { mark: EditMark; label: CommitLabel | null } | null = null;
  const interrupt = () => {
    openEdit = null;
  };

  // Stored documents are frozen and never change, so the history holds them as they are; a commit
  // copies only the records its change replaced.
  const commit = (label: CommitLabel, change: ProjectChange) => {
    const { project, past, lastCommitLabel, lastCommitTime } = get();
    if (!project) return;
    const now = Date.now();
    const next = storeChanged(change(draftOf(project)), project);
    const coalesces =
      label === lastCommitLabel && now - lastCommitTime < coalesceWindowMs && past.length > 0;
    // A change that changes nothing is no edit: it neither adds a step nor clears the redo list. Within
    // a series (a drag resting on a snapped point) it keeps the series' step open all the same.
    if (sameDocument(next, project)) {
      if (coalesces) set({ lastCommitTime: now });
      return;
    }
    if (openEdit) {
      if (openEdit.label === null) openEdit.label = label;
      else if (openEdit.label !== label) interrupt();
    }
    if (coalesces) {
      set({ project: next, isDirty: true, lastCommitTime: now });
      return;
    }
    set({
      project: next,
      past: pushHistory(past, project),
      future: [],
      isDirty: true,
      lastCommitLabel: label,
      lastCommitTime: now,
    });
  };

  return {
    project: null,
    isDirty: false,
    filePath: null,
    past: [],
    future: [],
    lastCommitLabel: null,
    lastCommitTime: 0,

    setProject: (project, filePath = null) => {
      interrupt();
      const copy = cloneProject(project);
      copy.regions = normalizeRegions(copy.regions);
      set({
        project: storedDocument(copy),
        filePath,
        isDirty: false,
        past: [],
        future: [],
        lastCommitLabel: null,
        lastCommitTime: 0,
      });
    },

    commit: (label, change) => timed('commit', () => commit(label, change)),
    commitThrottled: (label, change) => timed('commit', () => commit(label, change)),

    undo: () => {
      const { project, past, future } = get();
      const previous = past.at(-1);
      if (!project || !previous) return;
      interrupt();
      set({
        project: previous,
        past: past.slice(0, -1),
        future: [project, ...future],
        isDirty: true,
      });
    },

    redo: () => {
      const { project, past, future } = get();
      const next = future[0];
      if (!project || !next) return;
      interrupt();
      set({
        project: next,
        past: pushHistory(past, project),
        future: future.slice(1),
        isDirty: true,
      });
    },

    markClean: () => set({ isDirty: false }),
    markDirty: () => set({ isDirty: true }),
    setFilePath: (path) => set({ filePath: path }),
    canUndo: () => get().past.length > 0,
    canRedo: () => get().future.length > 0,

    beginEdit: () => {
      const mark = { state: historyCheckpointOf(get()) };
      openEdit = { mark, label: null };
      return mark;
    },
    takeBackEdit: (mark) => {
      if (openEdit?.mark !== mark) return false;
      openEdit = null;
      set({ ...mark.state });
      return true;
    },
  };
});
