import { useRef } from 'react';
import { useProjectStore, type EditMark } from '../stores/project-store';
import { refuseFieldText } from './field-refusals';

interface EditTakeBack {
  /** The field took the focus: its edit begins. */
  begin: () => void;
  /** The field was left with a text it refuses: its commits are taken back as one, and it says why. */
  refuse: (message: string) => void;
  /** The field was left with a text it takes. */
  end: () => void;
}

/**
 * One edit of a field that commits while the user types. A text refused as a whole when the field is
 * left must leave nothing behind, not even the number its beginning read as ("1e40" of "1e400").
 */
export function useEditTakeBack(): EditTakeBack {
  const mark = useRef<EditMark | null>(null);
  return {
    begin: () => {
      mark.current = useProjectStore.getState().beginEdit();
    },
    refuse: (message) => {
      if (mark.current) useProjectStore.getState().takeBackEdit(mark.current);
      mark.current = null;
      refuseFieldText(message);
    },
    end: () => {
      mark.current = null;
    },
  };
}
