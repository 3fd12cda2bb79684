import { Dialog } from '@base-ui/react/dialog';
import { useId, useState } from 'react';
import { Button } from '../ui/Button';
import {
  createNewProject,
  initialNewProjectFields,
  type NewProjectFields,
} from '../documents/new-project';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { useAppViewStore } from '../stores/app-view-store';

const fieldLabels: [keyof NewProjectFields, string][] = [
  ['name', 'Project Name'],
  ['lengthMm', 'Length (mm)'],
  ['widthMm', 'Width (mm)'],
  ['thicknessMm', 'Thickness (mm)'],
  ['gridN', 'Grid N'],
];

export function NewProjectDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'new-project');
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  // Kept while the editor view stays mounted: reopening shows what was last typed.
  const [fields, setFields] = useState(initialNewProjectFields);
  const [creating, setCreating] = useState(false);
  const idPrefix = useId();

  const create = async () => {
    setCreating(true);
    try {
      if (await createNewProject(fields)) closeDialog();
    } finally {
      setCreating(false);
    }
  };

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <Dialog.Portal>
        <Dialog.Backdrop className="fixed inset-0 z-50 bg-black/50" />
        <Dialog.Popup
          data-testid="new-project-dialog"
          className="bg-background border-border fixed top-1/2 left-1/2 z-50 grid w-full max-w-sm -translate-x-1/2 -translate-y-1/2 gap-4 rounded-lg border p-6 shadow-lg outline-none"
        >
          <Dialog.Title className="text-lg font-semibold">New Project</Dialog.Title>
          <form
            className="grid gap-3"
            onSubmit={(event) => {
              event.preventDefault();
              void create();
            }}
          >
            {fieldLabels.map(([key, label]) => (
              <div key={key} className="grid gap-1">
                <label htmlFor={`${idPrefix}-${key}`} className={fieldLabelClass}>
                  {label}
                </label>
                <input
                  id={`${idPrefix}-${key}`}
                  name={key}
                  type="text"
                  className={fieldClass}
                  value={fields[key]}
                  onChange={(event) => setFields({ ...fields, [key]: event.target.value })}
                />
              </div>
            ))}
            <div className="flex justify-end gap-2 pt-1">
              <Button variant="outline" onClick={closeDialog}>
                Cancel
              </Button>
              <Button type="submit" disabled={creating}>
                Create
              </Button>
            </div>
          </form>
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
