import {
  AlignCenterHorizontal,
  AlignCenterVertical,
  AlignEndHorizontal,
  AlignEndVertical,
  AlignHorizontalDistributeCenter,
  AlignStartHorizontal,
  AlignStartVertical,
  AlignVerticalDistributeCenter,
  type LucideIcon,
} from 'lucide-react';
import type { AlignMode, DistributeAxis } from './align-regions';

export type AlignAction =
  | { kind: 'align'; mode: AlignMode; label: string; icon: LucideIcon }
  | { kind: 'distribute'; axis: DistributeAxis; label: string; icon: LucideIcon };

/** In display order: four to a row, each row ending with its distribute action. */
export const alignActions: readonly AlignAction[] = [
  { kind: 'align', mode: 'left', label: 'Align left', icon: AlignStartVertical },
  {
    kind: 'align',
    mode: 'centerH',
    label: 'Align center horizontally',
    icon: AlignCenterVertical,
  },
  { kind: 'align', mode: 'right', label: 'Align right', icon: AlignEndVertical },
  {
    kind: 'distribute',
    axis: 'horizontal',
    label: 'Distribute horizontally',
    icon: AlignHorizontalDistributeCenter,
  },
  { kind: 'align', mode: 'top', label: 'Align top', icon: AlignStartHorizontal },
  {
    kind: 'align',
    mode: 'centerV',
    label: 'Align center vertically',
    icon: AlignCenterHorizontal,
  },
  { kind: 'align', mode: 'bottom', label: 'Align bottom', icon: AlignEndHorizontal },
  {
    kind: 'distribute',
    axis: 'vertical',
    label: 'Distribute vertically',
    icon: AlignVerticalDistributeCenter,
  },
];
