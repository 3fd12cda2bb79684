import { toast } from 'sonner';
import { computeGridArgs } from '../../backend/command-args';
import { invokeCommand } from '../../backend/invoke-command';
import type { GridDefinition } from '../../model/project';

export const gridCountRangeMessage = 'Grid count N must be in the range 1..1000';

/** The largest count the command's argument carries: an unsigned 32-bit integer. */
const largestCountArgument = 0xffff_ffff;

/**
 * Asks the back end for the grid of `count` cells on the longer edge of a die of the given size. A
 * count that the command's argument cannot carry (negative, too large, not whole) is refused here with
 * the message the back end gives for 0 or 1001, not with the argument reader's text; the rejection is
 * shown as a failed command's is.
 */
export function computeGrid(
  lengthXMm: number,
  widthYMm: number,
  count: number,
): Promise<GridDefinition> {
  if (!Number.isInteger(count) || count < 0 || count > largestCountArgument) {
    toast.error(gridCountRangeMessage);
    return Promise.reject({ kind: 'invalidInput', message: gridCountRangeMessage });
  }
  return invokeCommand('vorelith_compute_grid', computeGridArgs(lengthXMm, widthYMm, count));
}
