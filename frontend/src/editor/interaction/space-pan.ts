import { useEditorStore } from '../../stores/editor-store';
import type { EditorTool } from '../../stores/editor-tools';

interface SpaceKeyEvent {
  key: string;
  repeat: boolean;
  target: EventTarget | null;
}

const typingElements = 'input, textarea, select, [contenteditable]:not([contenteditable="false"])';

function isSpace(event: SpaceKeyEvent): boolean {
  return event.key === ' ';
}

function typesText(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(typingElements) !== null;
}

/** Holding Space pans with whatever tool is active; releasing it brings that tool back. */
export function createSpacePan() {
  let heldTool: EditorTool | null = null;
  const release = (): boolean => {
    if (heldTool === null) return false;
    useEditorStore.getState().setTool(heldTool);
    heldTool = null;
    return true;
  };
  return {
    /** True when the press switched to the pan tool. */
    keyDown(event: SpaceKeyEvent): boolean {
      if (!isSpace(event) || event.repeat || typesText(event.target)) return false;
      const { tool, setTool } = useEditorStore.getState();
      if (tool === 'pan') return false;
      heldTool = tool;
      setTool('pan');
      return true;
    },
    /** True when the release restored the tool its press had replaced. */
    keyUp(event: SpaceKeyEvent): boolean {
      return isSpace(event) && release();
    },
    /**
     * Ends a pan held by Space as its release would; for a view or window losing the focus, after
     * which the release never arrives.
     */
    release,
  };
}
