import { toast } from 'sonner';

// The messages of a field that refuses what was typed into it, shown when the field is left.

export const notANumberMessage = (label: string) => `${label} must be a number`;

export const notAboveZeroMessage = (label: string) => `${label} must be greater than 0`;

export function refuseFieldText(message: string): void {
  toast.error(message);
}
