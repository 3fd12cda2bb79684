import { AlignToolbar } from '../editor/align/AlignToolbar';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { ProjectSummary } from './ProjectSummary';
import { ReferenceImageProperties } from './reference-image/ReferenceImageProperties';
import { ReferenceImageReadout } from './reference-image/ReferenceImageReadout';
import { RegionProperties } from './RegionProperties';

type PanelMode = 'image' | 'region' | 'summary';

const headers: Record<PanelMode, string> = {
  image: 'Reference Image',
  region: 'Region Properties',
  summary: 'Properties',
};

/** The right panel: the selected reference image, the selected regions, or the project summary. */
export function PropertiesPanel() {
  const image = useProjectStore((state) => state.project?.uiState.referenceImage ?? null);
  const imageSelected = useEditorStore((state) => state.referenceImageSelected);
  const regionsSelected = useEditorStore((state) => state.selectedRegionIds.size > 0);
  const multipleSelected = useEditorStore((state) => state.selectedRegionIds.size > 1);
  const mode: PanelMode = imageSelected && image ? 'image' : regionsSelected ? 'region' : 'summary';

  return (
    <aside
      aria-label="Properties"
      data-testid="properties"
      className="bg-sidebar text-sidebar-foreground flex h-full flex-col"
    >
      <h2
        className="border-border flex h-8 shrink-0 items-center border-b px-3 text-xs font-medium"
        data-testid="properties-header"
      >
        {headers[mode]}
      </h2>
      {mode === 'image' && image && (
        <>
          <div className="border-border shrink-0 border-b p-3">
            <ReferenceImageReadout image={image} />
          </div>
          <div className="min-h-0 flex-1 overflow-y-auto">
            <ReferenceImageProperties />
          </div>
        </>
      )}
      {mode === 'image' && (
        <div className="border-border mt-auto max-h-[38%] shrink-0 overflow-y-auto border-t p-3">
          <h3 className="text-muted-foreground mb-2 text-[11px] font-medium tracking-wide uppercase">
            Project Summary
          </h3>
          <ProjectSummary />
        </div>
      )}
      {mode === 'region' && (
        <>
          <div className="min-h-0 flex-1 overflow-y-auto">
            <RegionProperties />
          </div>
          {multipleSelected && (
            <div className="border-border shrink-0 border-t">
              <AlignToolbar />
            </div>
          )}
        </>
      )}
      {mode === 'summary' && (
        <div className="min-h-0 flex-1 overflow-y-auto p-3">
          <ProjectSummary />
        </div>
      )}
    </aside>
  );
}
