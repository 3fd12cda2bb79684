import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion } from '../model/project';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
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

  it.each(['dialog', 'alertdialog'])(
    'leaves Enter on a button of an open %s to the button',
    (role) => {
      editor().setTool('polygon');
      editor().setDraftPolygon([
        { xM: 0, yM: 0 },
        { xM: 1, yM: 0 },
        { xM: 0, yM: 1 },
      ]);
      editor().setSelectedCells(new Set(['0,0']));
      const button = mount('div', { role }).appendChild(document.createElement('button'));
      button.focus();
      const before = useProjectStore.getState().project;
      expect(press({ key: 'Enter' }, button).defaultPrevented).toBe(false);
      expect(useProjectStore.getState().project).toBe(before);
      expect(editor().draftPolygon).toHaveLength(3);
    },
  );

  it('runs Backspace on the polygon tool only', () => {
    editor().setDraftPolygon([{ xM: 0, yM: 0 }]);
    press({ key: 'Backspace' });
    expect(editor().draftPolygon).toHaveLength(1);
  });
});
