import type { ComponentType } from 'react';
import { FailureBoundary } from './FailureBoundary';

/** A dialog with the name its failure notice gives it. */
export type GuardedDialog = readonly [area: string, Dialog: ComponentType];

/** Mounts each dialog inside a failure boundary of its own, so that a failing dialog takes nothing else down. */
export function GuardedDialogs({ dialogs }: { dialogs: readonly GuardedDialog[] }) {
  return dialogs.map(([area, Dialog]) => (
    <FailureBoundary key={area} area={area} dialog>
      <Dialog />
    </FailureBoundary>
  ));
}
