/** The chord text of a key event: "Ctrl", "Shift", "Alt" when held, then the key ("Ctrl+Shift+S"). */
export function keyChord(event: KeyboardEvent): string {
  const parts: string[] = [];
  if (event.ctrlKey || event.metaKey) parts.push('Ctrl');
  if (event.shiftKey) parts.push('Shift');
  if (event.altKey) parts.push('Alt');
  parts.push(chordKey(event.key));
  return parts.join('+');
}

function chordKey(key: string): string {
  if (key === '+') return '=';
  if (key === ' ') return 'Space';
  if (key.length === 1) return key.toUpperCase();
  if (key.startsWith('Arrow')) return key.slice('Arrow'.length);
  return key;
}

const nonTextInputTypes = new Set([
  'button',
  'checkbox',
  'radio',
  'file',
  'color',
  'range',
  'submit',
  'reset',
]);

/** Whether a key event comes from an element the user types text into. */
export function isTextEntryTarget(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  const field = target.closest('input, textarea, select, [contenteditable="true"]');
  if (!field) return false;
  if (field instanceof HTMLInputElement) return !nonTextInputTypes.has(field.type.toLowerCase());
  return true;
}
