import { beforeEach, describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { ReferenceImage } from '../../model/project';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { handleReferenceImageNudge, isNudgeBlockedTarget } from './image-nudge';

const image: ReferenceImage = {
  sourcePath: '/p/die.png',
  fileName: 'die.png',
  originXM: 0.001,
  originYM: 0.002,
  widthM: 0.01,
  heightM: 0.01,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
};

function openWith(overrides: Partial<ReferenceImage> = {}) {
  const project = fallbackDefaultProject();
  project.uiState.referenceImage = { ...image, ...overrides };
  useProjectStore.getState().setProject(project);
  useEditorStore.setState(initialEditorFields());
  useEditorStore.getState().setReferenceImageSelected(true);
}

const origin = () => {
  const placed = useProjectStore.getState().project?.uiState.referenceImage;
  return (
    placed && [Math.round(placed.originXM * 1e8) / 1e5, Math.round(placed.originYM * 1e8) / 1e5]
  );
};

function press(code: string, init: KeyboardEventInit = {}, target: EventTarget = document.body) {
  const event = new KeyboardEvent('keydown', { code, cancelable: true, ...init });
  Object.defineProperty(event, 'target', { value: target });
  return { taken: handleReferenceImageNudge(event), event };
}

beforeEach(() => openWith());

describe('nudging the reference image', () => {
  it.each<[string, string, KeyboardEventInit, number[]]>([
    ['Right moves 0.1 mm right', 'ArrowRight', {}, [1.1, 2]],
    ['Left with Shift moves 1 mm left', 'ArrowLeft', { shiftKey: true }, [0, 2]],
    ['Up with Alt moves 0.01 mm up', 'ArrowUp', { altKey: true }, [1, 2.01]],
    ['Down moves 0.1 mm down', 'ArrowDown', {}, [1, 1.9]],
    ['Alt wins over Shift', 'ArrowRight', { altKey: true, shiftKey: true }, [1.01, 2]],
  ])('%s', (_, code, init, expected) => {
    const { taken, event } = press(code, init);
    expect(taken).toBe(true);
    expect(event.defaultPrevented).toBe(true);
    expect(origin()).toEqual(expected);
    expect(useProjectStore.getState().lastCommitLabel).toBe('reference-image-nudge');
  });

  it('merges quick nudges into one undo step', () => {
    for (let k = 0; k < 5; k += 1) press('ArrowRight');
    expect(origin()).toEqual([1.5, 2]);
    expect(useProjectStore.getState().past).toHaveLength(1);
  });

  it.each<[string, () => void, string, KeyboardEventInit]>([
    ['with Ctrl held', () => undefined, 'ArrowRight', { ctrlKey: true }],
    ['with Meta held', () => undefined, 'ArrowRight', { metaKey: true }],
    ['for another key', () => undefined, 'KeyA', {}],
    ['for a locked image', () => openWith({ locked: true }), 'ArrowRight', {}],
    [
      'while the image is not selected',
      () => useEditorStore.getState().setReferenceImageSelected(false),
      'ArrowRight',
      {},
    ],
  ])('leaves the key alone %s', (_, arrange, code, init) => {
    arrange();
    expect(press(code, init).taken).toBe(false);
    expect(origin()).toEqual([1, 2]);
  });

  it('leaves the key alone without an image', () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    expect(press('ArrowRight').taken).toBe(false);
  });

  it('drops a pending drag draft', () => {
    useEditorStore
      .getState()
      .setReferenceImageDraft({ originXM: 0, originYM: 0, widthM: 1, heightM: 1 });
    press('ArrowRight');
    expect(useEditorStore.getState().referenceImageDraft).toBeNull();
  });
});

describe('targets that keep their arrow keys', () => {
  const make = (html: string) => {
    const host = document.createElement('div');
    host.innerHTML = html;
    document.body.append(host);
    return host.querySelector('[data-target]') as Element;
  };
  it.each([
    ['a text area', '<textarea data-target></textarea>', true],
    ['an editable element', '<div contenteditable="true" data-target></div>', true],
    ['a text input', '<input type="text" data-target>', true],
    ['a number input', '<input type="number" data-target>', true],
    ['an input without type', '<input data-target>', true],
    ['a range input', '<input type="range" data-target>', true],
    ['anything inside a slider', '<div role="slider"><span data-target></span></div>', true],
    ['a button', '<button data-target></button>', false],
    ['a check box', '<input type="checkbox" data-target>', false],
    ['the die view', '<div tabindex="-1" data-target></div>', false],
  ])('%s: %s', (_, html, blocked) => {
    const target = make(html);
    expect(isNudgeBlockedTarget(target)).toBe(blocked);
    expect(press('ArrowRight', {}, target).taken).toBe(!blocked);
  });
});
