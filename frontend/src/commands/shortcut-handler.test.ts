import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion } from '../model/project';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { installFakeShell, removeFakeShell } from '../shell/fake-shell';
import { useAppViewStore, type DialogId } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { canvasDragCancel } from '../editor/interaction/canvas-drag-cancel';
import { setCommandContext } from './command-context';
import { keyChord } from './key-chord';
import { getCommands } from './registry';
import { buildShortcutMap, handleShortcutKeydown } from './shortcut-handler';

const editor = () => useEditorStore.getState();
const shortcuts = buildShortcutMap(getCommands());
const onKeyDown = (event: KeyboardEvent) => handleShortcutKeydown(event, shortcuts);

function press(init: KeyboardEventInit, target: Element = document.body): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(event);
  return event;
}

function mount<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attributes: Record<string, string> = {},
) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  document.body.append(element);
  return element;
}

const lockedRegion = (id: string, locked: boolean) =>
  ({ id, name: id, locked, color: '#123456' }) as DieRegion;

beforeEach(() => {
  useEditorStore.setState(initialEditorFields());
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    regions: [lockedRegion('a', false), lockedRegion('b', true)],
  });
  window.addEventListener('keydown', onKeyDown, { capture: true });
});

afterEach(() => {
  window.removeEventListener('keydown', onKeyDown, { capture: true });
  document.body.replaceChildren();
  useAppViewStore.setState({ appView: 'editor', activeDialog: null, openPopups: new Set() });
});

describe('keyChord', () => {
  it.each([
    [{ key: '=', ctrlKey: true }, 'Ctrl+='],
    [{ key: '+', ctrlKey: true }, 'Ctrl+='],
    [{ key: 's', ctrlKey: true, shiftKey: true }, 'Ctrl+Shift+S'],
    [{ key: 'z', metaKey: true }, 'Ctrl+Z'],
    [{ key: 'F4', altKey: true }, 'Alt+F4'],
    [{ key: ' ' }, 'Space'],
    [{ key: 'ArrowUp', shiftKey: true }, 'Shift+Up'],
    [{ key: 'Enter' }, 'Enter'],
    [{ key: 'l' }, 'L'],
  ])('%j is %s', (init, expected) => {
    expect(keyChord(new KeyboardEvent('keydown', init))).toBe(expected);
  });
});

describe('keyboard handler', () => {
  it('leaves keys typed into text fields alone', () => {
    for (const field of [
      mount('input'),
      mount('textarea'),
      mount('div', { contenteditable: 'true' }),
    ]) {
      const event = press({ key: 'g', code: 'KeyG' }, field);
      expect(event.defaultPrevented).toBe(false);
    }
    editor().setSelectedRegionIds(new Set(['a']));
    press({ key: 'Delete', code: 'Delete' }, mount('input', { type: 'text' }));
    expect(editor().showGrid).toBe(true);
    expect(editor().selectedRegionIds.size).toBe(1);
  });

  it('runs view keys from a checkbox or a button', () => {
    press({ key: 'g', code: 'KeyG' }, mount('input', { type: 'CheckBox' }));
    expect(editor().showGrid).toBe(false);
    press({ key: 'g', code: 'KeyG' }, mount('button'));
    expect(editor().showGrid).toBe(true);
  });

  it('toggles the grid once while G is held, and the lock on every repeat of L', () => {
    press({ key: 'g', code: 'KeyG' });
    press({ key: 'g', code: 'KeyG', repeat: true });
    press({ key: 'g', code: 'KeyG', repeat: true });
    expect(editor().showGrid).toBe(false);

    editor().setSelectedRegionIds(new Set(['a']));
    const lockOf = () => useProjectStore.getState().project?.regions[0]?.locked;
    press({ key: 'l', code: 'KeyL' });
    expect(lockOf()).toBe(true);
    press({ key: 'l', code: 'KeyL', repeat: true });
    expect(lockOf()).toBe(false);
  });

  it('sets tools from the physical number keys only without modifiers and repeats', () => {
    press({ key: '3', code: 'Numpad3' });
    expect(editor().tool).toBe('polygon');
    press({ key: '!', code: 'Digit1', shiftKey: true });
    press({ key: '1', code: 'Digit1', repeat: true });
    expect(editor().tool).toBe('polygon');
    const event = press({ key: '2', code: 'Digit2' });
    expect([editor().tool, event.defaultPrevented]).toEqual(['rectangle', true]);
  });

  it('prevents the default of a shortcut even when its command is disabled', () => {
    expect(useProjectStore.getState().isDirty).toBe(false);
    expect(press({ key: 's', ctrlKey: true }).defaultPrevented).toBe(true);
    expect(press({ key: 'y', ctrlKey: true }).defaultPrevented).toBe(true);
  });

  it.each([
    ['Shift+L', { key: 'L', code: 'KeyL', shiftKey: true }],
    ['Ctrl+G', { key: 'g', code: 'KeyG', ctrlKey: true }],
    ['Ctrl+Shift+Z', { key: 'Z', code: 'KeyZ', ctrlKey: true, shiftKey: true }],
  ])('does nothing for %s', (_name, init) => {
    editor().setSelectedRegionIds(new Set(['a']));
    const before = useProjectStore.getState().project;
    const event = press(init);
    expect(event.defaultPrevented).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
    expect(editor().showGrid).toBe(true);
  });

  it('leaves the panel chords to the panel layout', () => {
    expect(press({ key: 'b', ctrlKey: true }).defaultPrevented).toBe(false);
    expect(press({ key: 'B', ctrlKey: true, shiftKey: true }).defaultPrevented).toBe(false);
  });

  it('selects all unlocked regions with Ctrl+A and keeps the page text unselected', () => {
    expect(press({ key: 'a', ctrlKey: true }).defaultPrevented).toBe(true);
    expect([...editor().selectedRegionIds]).toEqual(['a']);
  });

  it('closes the context menu with Escape first, then clears the selection and drafts', () => {
    editor().setSelectedRegionIds(new Set(['a']));
    editor().setDraftPolygon([{ xM: 0, yM: 0 }]);
    editor().openCanvasContextMenu({ kind: 'canvas', x: 1, y: 1 });
    press({ key: 'Escape' });
    expect([editor().canvasContextMenu, editor().selectedRegionIds.size]).toEqual([null, 1]);
    const event = press({ key: 'Escape', shiftKey: true });
    expect([editor().selectedRegionIds.size, editor().draftPolygon]).toEqual([0, []]);
    expect(event.defaultPrevented).toBe(false);
  });

  it('claims Delete only while regions are selected', () => {
    expect(press({ key: 'Delete', code: 'Delete' }).defaultPrevented).toBe(true);
    editor().setSelectedRegionIds(new Set(['a']));
    let propagated = false;
    const bubbleListener = () => (propagated = true);
    document.addEventListener('keydown', bubbleListener);
    const event = press({ key: 'Del' });
    document.removeEventListener('keydown', bubbleListener);
    expect([event.defaultPrevented, propagated]).toEqual([true, false]);
  });

  it('takes back the last polygon point with Backspace and judges what remains', () => {
    const bowTie = [
      { xM: 0, yM: 0 },
      { xM: 1, yM: 1 },
      { xM: 1, yM: 0 },
      { xM: 0, yM: 1 },
      { xM: 0.5, yM: 2 },
    ];
    editor().setTool('polygon');
    editor().setDraftPolygon(bowTie);
    editor().setDraftValid(false);
    press({ key: 'Backspace' });
    expect([editor().draftPolygon.length, editor().draftValid]).toEqual([4, false]);
    press({ key: 'Backspace' });
    expect([editor().draftPolygon.length, editor().draftValid]).toEqual([3, true]);
  });

  it('keeps Enter in the polygon tool from pressing the focused button', () => {
    editor().setTool('polygon');
    editor().setDraftPolygon([
      { xM: 0, yM: 0 },
      { xM: 1, yM: 0 },
      { xM: 0, yM: 1 },
    ]);
    const button = mount('button');
    button.focus();
    expect(press({ key: 'Enter' }, button).defaultPrevented).toBe(true);
  });

  it.each<[string, DialogId]>([
    ['dialog', 'rename-region'],
    ['alert dialog', 'unsaved-changes'],
  ])('leaves Enter on a button of an open %s to the button', (_kind, dialog) => {
    editor().setTool('polygon');
    editor().setDraftPolygon([
      { xM: 0, yM: 0 },
      { xM: 1, yM: 0 },
      { xM: 0, yM: 1 },
    ]);
    editor().setSelectedCells(new Set(['0,0']));
    useAppViewStore.getState().openDialog(dialog);
    const button = mount('button');
    button.focus();
    const before = useProjectStore.getState().project;
    expect(press({ key: 'Enter' }, button).defaultPrevented).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
    expect(editor().draftPolygon).toHaveLength(3);
  });

  it('runs Backspace on the polygon tool only', () => {
    editor().setDraftPolygon([{ xM: 0, yM: 0 }]);
    press({ key: 'Backspace' });
    expect(editor().draftPolygon).toHaveLength(1);
  });
});

describe('keys behind the help view, a dialog or a menu', () => {
  const unlockedRegion = () => ({ ...lockedRegion('a', false), polygon: { vertices: [] } });
  const covers: [string, () => void][] = [
    ['the help view', () => useAppViewStore.getState().openHelp('getting-started')],
    ['a modal dialog', () => useAppViewStore.getState().openDialog('split-region')],
    ['an alert dialog', () => useAppViewStore.getState().openDialog('unsaved-changes')],
    [
      'a menu of the menu bar',
      () => useAppViewStore.getState().setPopupOpen('menu-bar:Edit', true),
    ],
  ];

  const selectPicture = () => editor().setReferenceImageSelected(true);
  const editorKeys: [string, KeyboardEventInit, (() => void)?][] = [
    ['Delete', { key: 'Delete', code: 'Delete' }],
    ['L', { key: 'l', code: 'KeyL' }],
    ['Ctrl+D', { key: 'd', code: 'KeyD', ctrlKey: true }],
    ['Ctrl+A', { key: 'a', code: 'KeyA', ctrlKey: true }],
    ['Ctrl+Z', { key: 'z', code: 'KeyZ', ctrlKey: true }],
    ['Ctrl+Y', { key: 'y', code: 'KeyY', ctrlKey: true }],
    ['2', { key: '2', code: 'Digit2' }],
    ['G', { key: 'g', code: 'KeyG' }],
    ['Ctrl+=', { key: '=', code: 'Equal', ctrlKey: true }],
    ['Enter', { key: 'Enter', code: 'Enter' }],
    ['Escape', { key: 'Escape', code: 'Escape' }],
    ['Backspace', { key: 'Backspace', code: 'Backspace' }],
    [
      'an arrow key on the selected picture',
      { key: 'ArrowRight', code: 'ArrowRight' },
      selectPicture,
    ],
  ];

  beforeEach(() => {
    useProjectStore.getState().setProject({
      ...fallbackDefaultProject(),
      regions: [unlockedRegion()],
    });
    // A step to undo, one to redo, a selection, a draft, a selected picture, a zoom.
    const store = useProjectStore.getState();
    store.commit('die-name', (draft) => ({ ...draft, projectName: 'one' }));
    store.commit('die-settings', (draft) => ({ ...draft, projectName: 'two' }));
    store.undo();
    store.commit('import-reference-image', (draft) => {
      draft.uiState.referenceImage = {
        sourcePath: '/p/die.png',
        fileName: 'die.png',
        originXM: 0,
        originYM: 0,
        widthM: 0.001,
        heightM: 0.001,
        opacity: 1,
        visible: true,
        locked: false,
        layerOnTop: false,
      };
      return draft;
    });
    store.undo();
    store.undo();
    store.redo();
    editor().setSelectedRegionIds(new Set(['a']));
    editor().setTool('polygon');
    editor().setDraftPolygon([
      { xM: 0, yM: 0 },
      { xM: 1, yM: 0 },
      { xM: 0, yM: 1 },
    ]);
    editor().setSelectedCells(new Set(['0,0']));
  });

  const editorState = () => {
    const { project, past, future } = useProjectStore.getState();
    const { selectedRegionIds, tool, showGrid, camera, draftPolygon, selectedCells } = editor();
    return {
      project,
      past,
      future,
      selectedRegionIds,
      tool,
      showGrid,
      camera,
      draftPolygon,
      selectedCells,
    };
  };

  describe.each(covers)('with %s', (_cover, open) => {
    it.each(editorKeys)('%s changes nothing', (_key, init, prepare) => {
      prepare?.();
      open();
      const before = editorState();
      const button = mount('button');
      button.focus();
      press(init, button);
      const after = editorState();
      expect(after).toEqual(before);
      expect(after.project).toBe(before.project);
    });

    it('leaves the plain keys to the controls that have the focus', () => {
      open();
      const button = mount('button');
      for (const key of ['Enter', 'Delete', 'Escape', 'l', ' '])
        expect(press({ key }, button).defaultPrevented).toBe(false);
      // The web view's own select-all and reload stay suppressed.
      expect(press({ key: 'a', ctrlKey: true }, button).defaultPrevented).toBe(true);
      expect(press({ key: 'F5' }, button).defaultPrevented).toBe(true);
    });
  });

  it('lets Escape that closes a menu only close it', () => {
    useAppViewStore.getState().setPopupOpen('display-mode', true);
    press({ key: 'Escape' });
    expect([...editor().selectedRegionIds]).toEqual(['a']);
    useAppViewStore.getState().setPopupOpen('display-mode', false);
    press({ key: 'Escape' });
    expect(editor().selectedRegionIds.size).toBe(0);
  });

  it('lets Escape during a canvas drag only cancel the drag', () => {
    const cancelDrag = vi.fn(() => true);
    canvasDragCancel.current = cancelDrag;
    try {
      press({ key: 'Escape' });
    } finally {
      canvasDragCancel.current = null;
    }
    expect(cancelDrag).toHaveBeenCalledOnce();
    expect([editor().selectedRegionIds.size, editor().draftPolygon.length]).toEqual([1, 3]);
  });

  describe('the file and window shortcuts', () => {
    const close = vi.fn();
    let shell: ReturnType<typeof installFakeShell>;

    beforeEach(() => {
      shell = installFakeShell(() => null);
      useProjectStore.getState().setFilePath('/p/chip.vorelith.json');
      close.mockClear();
      setCommandContext({
        close,
        minimize: vi.fn(),
        toggleMaximize: vi.fn(),
        toggleSidebar: vi.fn(),
        toggleProperties: vi.fn(),
        fitToWindow: vi.fn(),
      });
    });
    afterEach(removeFakeShell);

    it('saves with Ctrl+S in the help view; Ctrl+N opens no dialog there', async () => {
      useAppViewStore.getState().openHelp('getting-started');
      press({ key: 'n', ctrlKey: true });
      expect(useAppViewStore.getState().activeDialog).toBeNull();
      press({ key: 's', ctrlKey: true });
      await vi.waitFor(() => expect(shell.calls('vorelith_save_project')).toHaveLength(1));
    });

    it('does nothing with Ctrl+S, Ctrl+N or Ctrl+E while a dialog is open; Alt+F4 still asks to close', async () => {
      useAppViewStore.getState().openDialog('grid-settings');
      for (const key of ['s', 'n', 'e', 'o']) press({ key, ctrlKey: true });
      press({ key: 'S', ctrlKey: true, shiftKey: true });
      await Promise.resolve();
      expect(useAppViewStore.getState().activeDialog).toBe('grid-settings');
      expect(shell.invoke).not.toHaveBeenCalled();
      expect([shell.open, shell.save].map((dialog) => dialog.mock.calls.length)).toEqual([0, 0]);
      press({ key: 'F4', altKey: true });
      expect(close).toHaveBeenCalledOnce();
    });
  });
});
