import { beforeEach, describe, expect, it } from 'vitest';
import { editor, openProject } from './interaction-fixtures';
import { createSpacePan } from './space-pan';

const space = (init: { repeat?: boolean; target?: EventTarget | null } = {}) => ({
  key: ' ',
  repeat: false,
  target: document.body,
  ...init,
});

let spacePan = createSpacePan();

beforeEach(() => {
  openProject();
  spacePan = createSpacePan();
});

describe('holding Space', () => {
  it('pans with the rectangle tool and brings it back on release', () => {
    editor().setTool('rectangle');
    expect(spacePan.keyDown(space())).toBe(true);
    expect(spacePan.keyDown(space({ repeat: true }))).toBe(false);
    expect(editor().tool).toBe('pan');
    expect(spacePan.keyUp(space())).toBe(true);
    expect(editor().tool).toBe('rectangle');
    expect(spacePan.keyUp(space())).toBe(false);
  });

  it('changes nothing when the pan tool is active already', () => {
    editor().setTool('pan');
    expect(spacePan.keyDown(space())).toBe(false);
    expect(spacePan.keyUp(space())).toBe(false);
    expect(editor().tool).toBe('pan');
  });

  it.each(['input', 'textarea', 'select'])('leaves a blank typed into a %s alone', (tag) => {
    const field = document.createElement(tag);
    document.body.append(field);
    expect(spacePan.keyDown(space({ target: field }))).toBe(false);
    expect(editor().tool).toBe('select');
    field.remove();
  });

  it('leaves editable text alone', () => {
    const editable = document.createElement('div');
    editable.setAttribute('contenteditable', '');
    const inner = document.createElement('span');
    editable.append(inner);
    expect(spacePan.keyDown(space({ target: inner }))).toBe(false);
  });
});

describe('losing the focus while Space is held', () => {
  it('ends the pan once, bringing the tool back', () => {
    editor().setTool('polygon');
    spacePan.keyDown(space());
    expect(spacePan.release()).toBe(true);
    expect(editor().tool).toBe('polygon');
    expect(spacePan.release()).toBe(false);
    // The late release of Space changes nothing more.
    editor().setTool('rectangle');
    expect(spacePan.keyUp(space())).toBe(false);
    expect(editor().tool).toBe('rectangle');
  });
});
