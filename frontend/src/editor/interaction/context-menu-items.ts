import { runCommand } from '../../runner/run-command';
import type { DieRegion } from '../../model/project';
import type { CanvasContextMenu } from '../../stores/editor-store';
import { lockRegions } from '../../operations/regions/lock-regions';
import {
  hideOtherRegions,
  setRegionsVisible,
  showAllRegions,
} from '../../operations/regions/region-visibility';
import { deleteVertex, insertVertex } from './vertex-edits';

export interface ContextMenuItem {
  label: string;
  enabled: boolean;
  destructive?: boolean;
  run: () => void;
}

function regionItems(ids: ReadonlySet<string>, regions: readonly DieRegion[]): ContextMenuItem[] {
  const chosen = regions.filter((region) => ids.has(region.id));
  return [
    {
      label: 'Visible',
      enabled: chosen.some((region) => !region.visible),
      run: () => setRegionsVisible(ids, true),
    },
    {
      label: 'Hide',
      enabled: chosen.some((region) => region.visible),
      run: () => setRegionsVisible(ids, false),
    },
    // Ids that name no region any more (an undo while the menu is open) hide or delete nothing.
    { label: 'Hide Others', enabled: chosen.length > 0, run: () => hideOtherRegions(ids) },
    {
      label: 'Lock',
      enabled: chosen.some((region) => !region.locked),
      run: () => lockRegions(ids),
    },
    {
      label: 'Delete',
      enabled: chosen.length > 0,
      destructive: true,
      run: () => void runCommand('edit.delete'),
    },
  ];
}

/** The items of the open canvas menu, with what enables them in the project as it is now. */
export function contextMenuItems(
  menu: CanvasContextMenu,
  regions: readonly DieRegion[],
): ContextMenuItem[] {
  const { regionId = '', vertexIndex = 0, edgeIndex = 0, point } = menu;
  switch (menu.kind) {
    case 'vertex':
      return [
        {
          label: 'Delete Vertex',
          enabled: true,
          destructive: true,
          run: () => void deleteVertex(regionId, vertexIndex),
        },
      ];
    case 'edge':
      return [
        {
          label: 'Add Vertex',
          enabled: true,
          run: () => void (point && insertVertex(regionId, edgeIndex, point)),
        },
      ];
    case 'region':
      return regionItems(new Set(menu.regionIds), regions);
    case 'canvas':
      return [
        {
          label: 'Show All',
          enabled: regions.some((region) => !region.visible),
          run: showAllRegions,
        },
        {
          label: 'Unlock All',
          enabled: regions.some((region) => region.locked),
          run: () => void runCommand('edit.unlockAll'),
        },
      ];
  }
}
