import { mmToM } from '../../lib/units';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { commitReferenceImage } from './reference-image-edits';

const nudgeKeys: Record<string, { dx: number; dy: number }> = {
  ArrowUp: { dx: 0, dy: 1 },
  ArrowDown: { dx: 0, dy: -1 },
  ArrowLeft: { dx: -1, dy: 0 },
  ArrowRight: { dx: 1, dy: 0 },
};

// A range input is the slider's own thumb (the slider library renders one), so it counts as a slider.
const blockedInputTypes = new Set(['text', 'number', '', 'range']);

/** Keys typed into text, or moving a slider, are not nudges. */
export function isNudgeBlockedTarget(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  if (target instanceof HTMLInputElement) {
    const type = (target.getAttribute('type') ?? '').toLowerCase();
    if (blockedInputTypes.has(type)) return true;
  }
  return target.closest('[role="slider"]') !== null;
}

/** The nudge step in metres: 0.01 mm with Alt, 1 mm with Shift, else 0.1 mm. */
export function nudgeStepM(event: Pick<KeyboardEvent, 'altKey' | 'shiftKey'>): number {
  return mmToM(event.altKey ? 0.01 : event.shiftKey ? 1 : 0.1);
}

/** Moves the selected, unlocked image by the arrow key's step; true when it took the key. */
export function handleReferenceImageNudge(event: KeyboardEvent): boolean {
  const direction = nudgeKeys[event.code];
  if (!direction || event.ctrlKey || event.metaKey) return false;
  const image = useProjectStore.getState().project?.uiState.referenceImage;
  if (!image || image.locked || !useEditorStore.getState().referenceImageSelected) return false;
  if (isNudgeBlockedTarget(event.target)) return false;
  event.preventDefault();
  event.stopPropagation();
  const step = nudgeStepM(event);
  useEditorStore.getState().clearReferenceImageDraft();
  commitReferenceImage(
    'reference-image-nudge',
    {
      originXM: image.originXM + direction.dx * step,
      originYM: image.originYM + direction.dy * step,
    },
    event.repeat,
  );
  return true;
}
