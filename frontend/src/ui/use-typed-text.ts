import { useState } from 'react';

interface TypedText {
  text: string;
  /** The user typed over the stored value that is shown now. */
  edited: boolean;
  setText: (text: string) => void;
  /** Drops the typed text so the field shows the stored value again. */
  reset: () => void;
  /** Keeps a typed text over a stored value that is about to be shown, as if typed over that one. */
  keepOver: (text: string, storedText: string) => void;
}

/**
 * The text of a field that commits when it is left: what the user typed while the stored value is the one it
 * was typed over, the stored value's text once that changes from outside.
 */
export function useTypedText(storedText: string): TypedText {
  const [typed, setTyped] = useState<{ text: string; over: string } | null>(null);
  const edited = typed !== null && typed.over === storedText;
  return {
    text: edited ? typed.text : storedText,
    edited,
    setText: (text) => setTyped({ text, over: storedText }),
    reset: () => setTyped(null),
    keepOver: (text, over) => setTyped({ text, over }),
  };
}
