import { canvasDragCancel } from '../editor/interaction/canvas-drag-cancel';
import { handleReferenceImageNudge } from '../editor/reference-image/image-nudge';
import { isValidPolygon } from '../operations/polygon/polygon-validity';
import type { EditorTool } from '../stores/editor-tools';
import { useEditorStore } from '../stores/editor-store';
import type { AppCommand } from '../runner/app-command';
import { isTextEntryTarget, keyChord } from './key-chord';
import { currentKeyScope, shortcutActsIn, type KeyScope } from './key-scope';
import { runCommand } from '../runner/run-command';

const toolKeys: Record<string, EditorTool> = {
  Digit1: 'select',
  Digit2: 'rectangle',
  Digit3: 'polygon',
  Digit4: 'vertex',
  Numpad1: 'select',
  Numpad2: 'rectangle',
  Numpad3: 'polygon',
  Numpad4: 'vertex',
};

const viewKeys: Record<string, string> = {
  KeyF: 'view.zoomFit',
  KeyG: 'view.toggleGrid',
  KeyR: 'view.toggleRulers',
  KeyT: 'view.toggleLabels',
};

/** The panel layout listens to these chords itself, also inside text fields. */
const panelCommandIds = new Set(['view.toggleSidebar', 'view.toggleProperties']);

export type ShortcutMap = Map<string, string>;

export function buildShortcutMap(commands: readonly AppCommand[]): ShortcutMap {
  const map: ShortcutMap = new Map();
  for (const command of commands) {
    if (command.shortcut) map.set(command.shortcut.replaceAll('Cmd', 'Ctrl'), command.id);
  }
  return map;
}

function stop(event: KeyboardEvent) {
  event.preventDefault();
  event.stopPropagation();
}

function isDeleteKey(event: KeyboardEvent) {
  return event.key === 'Delete' || event.key === 'Del' || event.code === 'Delete';
}

/** The chords the web view would act on itself (select all, reload, ...), with a modifier or an F key. */
function isWebViewChord(event: KeyboardEvent) {
  return event.ctrlKey || event.metaKey || event.altKey || /^F\d+$/.test(event.key);
}

/**
 * Escape cancels a drag in progress, or else closes the canvas context menu, or else clears the
 * selection and the drafts: one of them, never more.
 */
function handleEscape() {
  if (canvasDragCancel.current?.()) return;
  const editor = useEditorStore.getState();
  if (editor.canvasContextMenu) {
    editor.closeCanvasContextMenu();
    return;
  }
  editor.clearSelection();
  editor.setDraftPolygon([]);
  editor.setPolygonPreviewPoint(null);
  editor.clearDraftRect();
}

/** A registry shortcut; the chord is claimed even when its command does not act. */
function runShortcut(event: KeyboardEvent, shortcuts: ShortcutMap, scope: KeyScope) {
  const commandId = shortcuts.get(keyChord(event));
  if (!commandId || panelCommandIds.has(commandId)) return;
  if (shortcutActsIn(scope, commandId)) {
    // Claimed even when the command is disabled, so the web view's own shortcut never fires.
    event.preventDefault();
    void runCommand(commandId);
  } else if (isWebViewChord(event)) {
    // Plain keys (Enter, Delete, letters) stay with the dialog's or the menu's controls.
    event.preventDefault();
  }
}

/**
 * The window's capture-phase key handler. Outside the editor scope (help view, open dialog, menu or
 * popover) only the shortcuts that act there run. In the editor, order matters: the reference image's
 * nudge first, then text fields keep their keys, then tool keys, view keys, Escape and the editing
 * keys, and last the registry's shortcuts.
 */
export function handleShortcutKeydown(event: KeyboardEvent, shortcuts: ShortcutMap): void {
  const scope = currentKeyScope();
  if (scope !== 'editor') {
    if (!isTextEntryTarget(event.target)) runShortcut(event, shortcuts, scope);
    return;
  }
  if (handleReferenceImageNudge(event)) return;
  if (isTextEntryTarget(event.target)) return;

  const noModifier = !event.ctrlKey && !event.metaKey && !event.altKey && !event.shiftKey;
  const editor = useEditorStore.getState();

  const tool = toolKeys[event.code];
  if (noModifier && tool && !event.repeat) {
    stop(event);
    editor.setTool(tool);
    return;
  }

  const viewCommand = viewKeys[event.code];
  if (noModifier && viewCommand) {
    if (event.repeat) return;
    stop(event);
    void runCommand(viewCommand);
    return;
  }

  if (!event.ctrlKey && !event.metaKey && !event.altKey) {
    if (event.key === 'Escape') {
      handleEscape();
      return;
    }
    if (editor.tool === 'polygon' && event.key === 'Backspace') {
      const remaining = editor.draftPolygon.slice(0, -1);
      if (editor.draftPolygon.length > 0) editor.setDraftPolygon(remaining);
      editor.setDraftValid(remaining.length < 3 || isValidPolygon(remaining));
      return;
    }
    if (editor.tool === 'polygon' && event.key === 'Enter' && editor.draftPolygon.length >= 3) {
      // The key closes the polygon only; a focused button must not take it as a press.
      stop(event);
      void runCommand('region.createFromPolygon');
      return;
    }
    if (isDeleteKey(event) && editor.selectedRegionIds.size > 0) {
      stop(event);
      void runCommand('edit.delete');
      return;
    }
  }

  runShortcut(event, shortcuts, scope);
}
