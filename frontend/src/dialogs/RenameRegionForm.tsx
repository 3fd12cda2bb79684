import { useId, useState } from 'react';
import { renameRegion } from '../operations/regions/rename-region';
import type { DieRegion } from '../model/project';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { DialogButtons } from './DialogButtons';
import { useDialogSubmit } from './use-dialog-submit';

export function RenameRegionForm({ region }: { region: DieRegion }) {
  const [name, setName] = useState(region.name);
  const id = useId();
  const { onSubmit } = useDialogSubmit(() => renameRegion(region.id, name));
  return (
    <form className="grid gap-4" onSubmit={onSubmit}>
      <div className="grid gap-1.5">
        <label htmlFor={id} className={fieldLabelClass}>
          Name
        </label>
        <input
          id={id}
          className={fieldClass}
          value={name}
          spellCheck={false}
          autoFocus
          onChange={(event) => setName(event.target.value)}
        />
      </div>
      <DialogButtons submitLabel="OK" submitDisabled={name.trim() === ''} />
    </form>
  );
}
