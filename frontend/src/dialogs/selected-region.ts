import type { DieRegion } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';

/** The first region of the project, in project order, whose id is selected. */
export function useFirstSelectedRegion(): DieRegion | undefined {
  const regions = useProjectStore((state) => state.project?.regions);
  const selected = useEditorStore((state) => state.selectedRegionIds);
  return regions?.find((region) => selected.has(region.id));
}
