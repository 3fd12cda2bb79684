import { useProjectStore } from '../../stores/project-store';

/** Names the region with the trimmed text; false, changing nothing, when only blanks remain. */
export function renameRegion(regionId: string, text: string): boolean {
  const name = text.trim();
  if (name === '') return false;
  useProjectStore.getState().commit('rename-region', (draft) => {
    draft.regions = draft.regions.map((region) =>
      region.id === regionId ? { ...region, name } : region,
    );
    return draft;
  });
  return true;
}
