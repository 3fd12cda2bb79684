import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { ReferenceImage, VorelithProject } from '../model/project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { getRecentFiles } from './recent-files';
import { isSaveInFlight, saveProjectTo } from './save-project';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const path = '/home/u/chip.vorelith.json';
const store = () => useProjectStore.getState();

function image(fields: Partial<ReferenceImage>): ReferenceImage {
  return {
    fileName: null,
    originXM: 0,
    originYM: 0,
    widthM: 0.01,
    heightM: 0.01,
    opacity: 0.5,
    visible: true,
    locked: false,
    layerOnTop: false,
    ...fields,
  };
}

function withImage(referenceImage: ReferenceImage | null): VorelithProject {
  const project = fallbackDefaultProject();
  return { ...project, uiState: { ...project.uiState, referenceImage } };
}

let shell: FakeShell;
let answerSave: (() => void) | null;
let failSave: boolean;

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  useEditorStore.setState(initialEditorFields());
  answerSave = null;
  failSave = false;
  shell = installFakeShell((cmd) => {
    if (cmd !== 'vorelith_save_project') throw new Error(`unexpected command ${cmd}`);
    if (failSave) throw { kind: 'io', message: 'No such file or directory (os error 2)' };
    return new Promise<null>((resolve) => {
      answerSave = () => resolve(null);
    });
  });
});
afterEach(removeFakeShell);

async function saveAnswered(target = path) {
  const saving = saveProjectTo(target);
  await vi.waitFor(() => expect(answerSave).not.toBeNull());
  answerSave?.();
  return saving;
}

describe('saveProjectTo', () => {
  it('sends the editor view state with the document, then marks it clean under the new path', async () => {
    store().setProject(withImage(null));
    useEditorStore.getState().setShowGrid(false);
    store().commit('die-name', (project) => ({ ...project, projectName: 'Chip' }));
    await expect(saveAnswered()).resolves.toBe(true);
    const [sent] = shell.calls('vorelith_save_project');
    expect(sent).toMatchObject({ path, project: { projectName: 'Chip' } });
    expect((sent?.project as VorelithProject).uiState.showGrid).toBe(false);
    expect(store()).toMatchObject({ isDirty: false, filePath: path });
    expect(store().lastCommitLabel).toBe('sync-ui');
    expect(getRecentFiles()).toEqual([path]);
    expect(toast.success).toHaveBeenCalledWith('Project saved');
  });

  it('keeps edits made while the save was on its way unsaved', async () => {
    store().setProject(withImage(null));
    store().commit('die-name', (project) => ({ ...project, projectName: 'Sent' }));
    const saving = saveProjectTo(path);
    await vi.waitFor(() => expect(answerSave).not.toBeNull());
    store().commit('die-name', (project) => ({ ...project, projectName: 'Typed meanwhile' }));
    answerSave?.();
    await saving;
    expect(store()).toMatchObject({ isDirty: true, filePath: path });
    expect(store().project?.projectName).toBe('Typed meanwhile');
  });

  it('leaves a failed save dirty, with its path and the recent list unchanged', async () => {
    store().setProject(withImage(null), '/old/chip.vorelith.json');
    store().commit('die-name', (project) => ({ ...project, projectName: 'Chip' }));
    failSave = true;
    await expect(saveProjectTo(path)).resolves.toBe(false);
    expect(store()).toMatchObject({ isDirty: true, filePath: '/old/chip.vorelith.json' });
    expect(getRecentFiles()).toEqual([]);
    expect(toast.error).toHaveBeenCalledWith('No such file or directory (os error 2)');
    expect(toast.success).not.toHaveBeenCalled();
  });

  it.each([
    {
      name: 'an image with its own file name keeps it',
      before: image({ sourcePath: '/img/floor.png', fileName: 'floor.png' }),
      after: { sourcePath: '/home/u/floor.png', fileName: 'floor.png' },
    },
    {
      name: 'an image without one takes the copy name',
      before: image({ sourcePath: 'E:\\img\\Die Photo.JPG' }),
      after: {
        sourcePath: '/home/u/chip.vorelith_reference.JPG',
        fileName: 'chip.vorelith_reference.JPG',
      },
    },
  ])('points the reference image at the copy beside the file: $name', async ({ before, after }) => {
    store().setProject(withImage(before));
    await saveAnswered();
    expect(store().project?.uiState.referenceImage).toEqual({ ...before, ...after });
    expect(store().isDirty).toBe(false);
    // The view state is the project's own, so only the image's new place is a step.
    expect(store().past).toHaveLength(1);
    expect(store().lastCommitLabel).toBe('sync-reference-path');
  });

  it('counts as on its way until the command answers', async () => {
    store().setProject(withImage(null));
    const saving = saveProjectTo(path);
    await vi.waitFor(() => expect(answerSave).not.toBeNull());
    expect(isSaveInFlight()).toBe(true);
    answerSave?.();
    await saving;
    expect(isSaveInFlight()).toBe(false);
  });
});
