import { PanelLeft, PanelRight } from 'lucide-react';
import { useProjectStore } from '../stores/project-store';
import { AppLogo } from '../ui/AppLogo';
import { MenuBar } from './MenuBar';
import { ThemeToggle } from '../ui/theme/ThemeToggle';
import { WindowButtons } from './WindowButtons';
import type { WindowControls } from './use-window-controls';

interface TitleBarProps {
  controls: WindowControls;
  sidebarCollapsed: boolean;
  propertiesCollapsed: boolean;
  onToggleSidebar: () => void;
  onToggleProperties: () => void;
  showPanelToggles: boolean;
}

const dragRegion = { 'data-vorelith-drag-region': 'deep' };

const toggleClass =
  'text-muted-foreground hover:bg-muted hover:text-foreground flex size-7 items-center justify-center rounded-md';

export function TitleBar({
  controls,
  sidebarCollapsed,
  propertiesCollapsed,
  onToggleSidebar,
  onToggleProperties,
  showPanelToggles,
}: TitleBarProps) {
  const projectName = useProjectStore((state) => state.project?.projectName ?? null);
  const isDirty = useProjectStore((state) => state.isDirty);
  const title =
    projectName === null ? 'Vorelith' : `Vorelith — ${projectName}${isDirty ? ' *' : ''}`;
  const sidebarVerb = sidebarCollapsed ? 'Expand' : 'Collapse';
  const propertiesVerb = propertiesCollapsed ? 'Expand' : 'Collapse';

  return (
    <header
      className="border-border flex h-10 shrink-0 items-center border-b"
      data-testid="title-bar"
    >
      <div {...dragRegion} title={title} className="flex h-full items-center px-3">
        <AppLogo size={17} />
      </div>
      <MenuBar onToggleSidebar={onToggleSidebar} onToggleProperties={onToggleProperties} />
      <div
        {...dragRegion}
        className="text-muted-foreground flex h-full min-w-0 flex-1 items-center justify-center px-3 text-xs"
      >
        <span className="truncate" data-testid="window-title">
          {projectName === null ? (
            'Vorelith'
          ) : (
            <>
              Vorelith — <span data-testid="project-name">{projectName}</span>
              {isDirty && ' *'}
            </>
          )}
        </span>
      </div>
      <div className="flex items-center gap-1 px-2">
        <ThemeToggle />
        {showPanelToggles && (
          <>
            <button
              type="button"
              className={toggleClass}
              onClick={onToggleSidebar}
              aria-label={`${sidebarVerb} sidebar`}
              title={`${sidebarVerb} sidebar (Ctrl+B)`}
            >
              <PanelLeft className="size-4" aria-hidden />
            </button>
            <button
              type="button"
              className={toggleClass}
              onClick={onToggleProperties}
              aria-label={`${propertiesVerb} properties panel`}
              title={`${propertiesVerb} properties panel (Ctrl+Shift+B)`}
            >
              <PanelRight className="size-4" aria-hidden />
            </button>
          </>
        )}
      </div>
      {controls.available && <WindowButtons controls={controls} />}
    </header>
  );
}
