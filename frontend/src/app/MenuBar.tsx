import { Menu } from '@base-ui/react/menu';
import { Menubar } from '@base-ui/react/menubar';
import { menuModel } from '../commands/menu-model';
import { findCommand } from '../commands/registry';
import { runCommand } from '../commands/run-command';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';

interface MenuBarProps {
  onToggleSidebar: () => void;
  onToggleProperties: () => void;
}

const itemClass =
  'flex cursor-default items-center justify-between gap-8 rounded-sm px-2 py-1.5 text-sm outline-none select-none ' +
  'data-highlighted:bg-accent data-highlighted:text-accent-foreground data-disabled:opacity-50';

export function MenuBar({ onToggleSidebar, onToggleProperties }: MenuBarProps) {
  // The enabled rules read the stores when the bar is drawn; draw again when what they read changes.
  useProjectStore((state) => state.project);
  useProjectStore((state) => state.isDirty);
  useEditorStore((state) => state.selectedRegionIds);
  useEditorStore((state) => state.selectedCells);
  useValidationStore((state) => state.report);

  const choose = (id: string) => {
    if (id === 'view.toggleSidebar') onToggleSidebar();
    else if (id === 'view.toggleProperties') onToggleProperties();
    else void runCommand(id);
  };

  return (
    <Menubar className="flex h-full items-center" data-testid="menu-bar">
      {menuModel.map((menu) => (
        <Menu.Root key={menu.label}>
          <Menu.Trigger className="hover:bg-muted data-popup-open:bg-muted h-7 rounded-md px-2.5 text-sm outline-none select-none">
            {menu.label}
          </Menu.Trigger>
          <Menu.Portal>
            <Menu.Positioner className="z-50 outline-none" align="start" sideOffset={4}>
              <Menu.Popup className="bg-popover text-popover-foreground border-border min-w-56 rounded-md border p-1 shadow-md outline-none">
                {menu.items.map((item, index) => {
                  if (item === 'separator') {
                    return (
                      <Menu.Separator
                        key={`separator-${index}`}
                        className="bg-border -mx-1 my-1 h-px"
                      />
                    );
                  }
                  const command = findCommand(item);
                  if (!command) return null;
                  const enabled = command.enabled?.() ?? true;
                  return (
                    <Menu.Item
                      key={item}
                      disabled={!enabled}
                      onClick={() => choose(item)}
                      className={itemClass}
                      data-command-id={item}
                    >
                      <span>{command.label}</span>
                      {command.shortcut && (
                        <span className="text-muted-foreground text-xs tracking-wide">
                          {command.shortcut}
                        </span>
                      )}
                    </Menu.Item>
                  );
                })}
              </Menu.Popup>
            </Menu.Positioner>
          </Menu.Portal>
        </Menu.Root>
      ))}
    </Menubar>
  );
}
