import { useId, useState } from 'react';
import { renameRegion } from '../editor/regions/rename-region';
import type { DieRegion } from '../model/project';
import { fieldClass, fieldLabelClass } from '../panels/field-styles';
import { useAppViewStore } from '../stores/app-view-store';
import { DialogButtons } from './DialogButtons';

export function RenameRegionForm({ region }: { region: DieRegion }) {
  const [name, setName] = useState(region.name);
  const id = useId();
  return (
    <form
      className="grid gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        if (renameRegion(region.id, name)) useAppViewStore.getState().closeDialog();
      }}
    >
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
