import { Cpu, Image, Layers, Palette, Thermometer, Zap } from 'lucide-react';
import { DisplaySettingsSection } from '../editor/display-settings/DisplaySettingsSection';
import { useProjectStore } from '../stores/project-store';
import { DieSettingsSection } from './DieSettingsSection';
import { LeakageModelList } from './LeakageModelList';
import { PowerPreviewSection } from './PowerPreviewSection';
import { ReferenceImageSection } from './reference-image/ReferenceImageSection';
import { RegionList } from './RegionList';
import { SidebarSection } from './SidebarSection';

/** The left panel: die settings, power preview, display settings, the reference image, the region list
 * and the leakage models.
 */
export function Sidebar() {
  const regionCount = useProjectStore((state) => state.project?.regions.length ?? 0);
  const modelCount = useProjectStore((state) => state.project?.leakageModels.length ?? 0);
  return (
    <aside
      aria-label="Sidebar"
      data-testid="sidebar"
      className="bg-sidebar text-sidebar-foreground h-full overflow-y-auto"
    >
      <SidebarSection label="Die Settings" icon={Cpu}>
        <DieSettingsSection />
      </SidebarSection>
      <SidebarSection label="Power Preview" icon={Thermometer}>
        <PowerPreviewSection />
      </SidebarSection>
      <SidebarSection label="Display Settings" icon={Palette}>
        <DisplaySettingsSection />
      </SidebarSection>
      <SidebarSection label="Reference Image" icon={Image}>
        <ReferenceImageSection />
      </SidebarSection>
      <SidebarSection label={`Regions (${regionCount})`} icon={Layers}>
        <RegionList />
      </SidebarSection>
      <SidebarSection label={`Leakage (${modelCount})`} icon={Zap}>
        <LeakageModelList />
      </SidebarSection>
    </aside>
  );
}
