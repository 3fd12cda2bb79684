import { useState } from 'react';

interface FocusedText {
  text: string;
  /** The user typed since the field took the focus. */
  edited: boolean;
  onFocus: () => void;
  setText: (text: string) => void;
  onBlur: () => void;
}

/**
 * The text of a field that commits while the user types: held as typed while the field has the focus, so
 * the commits it makes do not rewrite it; the stored value's text otherwise.
 */
export function useFocusedText(storedText: string): FocusedText {
  const [held, setHeld] = useState<{ text: string; edited: boolean } | null>(null);
  return {
    text: held?.text ?? storedText,
    edited: held?.edited ?? false,
    onFocus: () => setHeld({ text: storedText, edited: false }),
    setText: (text) => setHeld({ text, edited: true }),
    onBlur: () => setHeld(null),
  };
}
