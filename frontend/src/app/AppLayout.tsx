import { useEffect } from 'react';
import { Tooltip } from '@base-ui/react/tooltip';
import { Group, Panel, Separator, useDefaultLayout } from 'react-resizable-panels';
import { cn } from '../lib/cn';
import { Toaster } from 'sonner';
import { useKeyboardShortcuts } from '../commands/use-keyboard-shortcuts';
import { useAutosave } from '../documents/use-autosave';
import { AboutDialog } from '../dialogs/AboutDialog';
import { UnsavedChangesDialog } from '../dialogs/UnsavedChangesDialog';
import { LeakageModelManagerDialog } from '../panels/leakage/LeakageModelManagerDialog';
import { PropertiesPanel } from '../panels/PropertiesPanel';
import { Sidebar } from '../panels/Sidebar';
import { StatusBar } from '../panels/StatusBar';
import { useAppViewStore } from '../stores/app-view-store';
import { FailureBoundary } from './FailureBoundary';
import { GuardedDialogs, type GuardedDialog } from './GuardedDialogs';
import { MainView } from './MainView';
import { TitleBar } from './TitleBar';
import { WindowResizeEdges } from './WindowResizeEdges';
import { listenCloseRequested } from '../documents/close-flow';
import { useTheme } from '../ui/theme/use-theme';
import { usePropertiesLayout, useSidebarLayout } from './use-side-panel';
import { useContextMenuSuppression } from './use-context-menu-suppression';
import { useWindowControls } from './use-window-controls';

// The dialogs mounted here, each behind its own failure boundary.
const layoutDialogs: readonly GuardedDialog[] = [
  ['The Unsaved Changes dialog', UnsavedChangesDialog],
  ['The About dialog', AboutDialog],
  ['The Leakage Model Manager', LeakageModelManagerDialog],
];

const appLayoutId = 'vorelith:app-layout';

const separatorClass =
  'relative z-10 w-0 outline-none after:absolute after:inset-y-0 after:content-[""] ' +
  'data-[separator=hover]:after:bg-border/80 data-[separator=active]:after:bg-ring';
// The grip around the line.
const separatorGrip = 'after:-left-0.5 after:w-1';
// Beside a collapsed panel the line itself moves inward, clear of the window's resize strip: the kit
// takes a press only near the line's box. It moves by a translation, which leaves its layout offset,
// by which the kit orders separators among the panels, beside its collapsed panel.
const leftEdgeGrip = 'translate-x-2 after:-left-0.5 after:w-1';
const rightEdgeGrip = '-translate-x-2 after:-left-0.5 after:w-1';

export function AppLayout() {
  const { theme } = useTheme();
  const appView = useAppViewStore((state) => state.appView);
  const controls = useWindowControls();
  const sidebar = useSidebarLayout();
  const properties = usePropertiesLayout();
  const layout = useDefaultLayout({ id: appLayoutId, storage: localStorage });

  useKeyboardShortcuts();
  useAutosave();
  useContextMenuSuppression();
  useEffect(listenCloseRequested, []);

  const operations = {
    toggleSidebar: sidebar.toggle,
    toggleProperties: properties.toggle,
    minimize: controls.minimize,
    toggleMaximize: controls.toggleMaximize,
    close: controls.close,
  };
  const inHelp = appView === 'help';

  return (
    <Tooltip.Provider delay={0}>
      <div className="app-shell bg-background text-foreground flex h-full w-full flex-col overflow-hidden">
        <FailureBoundary area="The title bar">
          <TitleBar
            controls={controls}
            sidebarCollapsed={sidebar.collapsed}
            propertiesCollapsed={properties.collapsed}
            onToggleSidebar={sidebar.toggle}
            onToggleProperties={properties.toggle}
            showPanelToggles={!inHelp}
          />
        </FailureBoundary>
        {inHelp ? (
          <div className="min-h-0 flex-1">
            <FailureBoundary area="The help view">
              <MainView {...operations} />
            </FailureBoundary>
          </div>
        ) : (
          <>
            <Group
              orientation="horizontal"
              className="min-h-0 flex-1"
              defaultLayout={layout.defaultLayout}
              onLayoutChanged={layout.onLayoutChanged}
            >
              <Panel
                id="sidebar"
                panelRef={sidebar.panelRef}
                onResize={sidebar.onResize}
                defaultSize={260}
                minSize={200}
                maxSize={420}
                collapsible
                collapsedSize={0}
                className="bg-sidebar border-border h-full border-r"
              >
                <FailureBoundary area="The sidebar">
                  <Sidebar />
                </FailureBoundary>
              </Panel>
              <Separator
                data-testid="sidebar-separator"
                className={cn(separatorClass, sidebar.collapsed ? leftEdgeGrip : separatorGrip)}
              />
              <Panel id="main" minSize={320} className="h-full">
                <FailureBoundary area="The editor">
                  <MainView {...operations} />
                </FailureBoundary>
              </Panel>
              <Separator
                data-testid="properties-separator"
                className={cn(separatorClass, properties.collapsed ? rightEdgeGrip : separatorGrip)}
              />
              <Panel
                id="properties"
                panelRef={properties.panelRef}
                onResize={properties.onResize}
                defaultSize={300}
                minSize={240}
                maxSize={480}
                collapsible
                collapsedSize={0}
                className="bg-sidebar border-border h-full border-l"
              >
                <FailureBoundary area="The properties panel">
                  <PropertiesPanel />
                </FailureBoundary>
              </Panel>
            </Group>
            <FailureBoundary area="The status bar">
              <StatusBar />
            </FailureBoundary>
          </>
        )}
        <WindowResizeEdges controls={controls} />
        <GuardedDialogs dialogs={layoutDialogs} />
        <Toaster
          theme={theme}
          toastOptions={{
            style: {
              background: 'var(--popover)',
              color: 'var(--popover-foreground)',
              border: '1px solid var(--border)',
              borderRadius: 'var(--radius)',
            },
          }}
        />
      </div>
    </Tooltip.Provider>
  );
}
