import { Fragment } from 'react';
import { Menu } from '@base-ui/react/menu';
import { Menubar } from '@base-ui/react/menubar';
import { menuModel } from '../commands/menu-model';
import { findCommand } from '../commands/registry';
import { runCommand } from '../runner/run-command';
import type { MenuDefinition } from '../commands/menu-model';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { usePopupTracking } from '../stores/use-popup-tracking';
import { useValidationStore } from '../stores/validation-store';
import { menuItemClass, menuPopupClass } from './menu-styles';
import { RecentProjectsMenu } from './RecentProjectsMenu';

interface MenuBarProps {
  onToggleSidebar: () => void;
  onToggleProperties: () => void;
}

interface MenuItemsProps {
  items: readonly string[];
  choose: (id: string) => void;
}

/**
 * The items of an open menu. Their enabled rules read the stores when the items are drawn, so they are
 * drawn again when what the rules read changes; a closed menu draws no items and follows nothing.
 */
function MenuItems({ items, choose }: MenuItemsProps) {
  useProjectStore((state) => state.project);
  useProjectStore((state) => state.isDirty);
  useEditorStore((state) => state.selectedRegionIds);
  useEditorStore((state) => state.selectedCells);
  useValidationStore((state) => state.report);

  return items.map((item, index) => {
    if (item === 'separator') {
      return <Menu.Separator key={`separator-${index}`} className="bg-border -mx-1 my-1 h-px" />;
    }
    const command = findCommand(item);
    if (!command) return null;
    const enabled = command.enabled?.() ?? true;
    const menuItem = (
      <Menu.Item
        key={item}
        disabled={!enabled}
        onClick={() => choose(item)}
        className={menuItemClass}
        data-command-id={item}
      >
        <span>{command.label}</span>
        {command.shortcut && (
          <span className="text-muted-foreground text-xs tracking-wide">{command.shortcut}</span>
        )}
      </Menu.Item>
    );
    if (item !== 'file.open') return menuItem;
    return (
      <Fragment key={item}>
        {menuItem}
        <RecentProjectsMenu />
      </Fragment>
    );
  });
}

function TitleBarMenu({ menu, choose }: { menu: MenuDefinition; choose: (id: string) => void }) {
  const onOpenChange = usePopupTracking(`menu-bar:${menu.label}`);
  return (
    <Menu.Root onOpenChange={onOpenChange}>
      <Menu.Trigger className="hover:bg-muted data-popup-open:bg-muted h-7 rounded-md px-2.5 text-sm outline-none select-none">
        {menu.label}
      </Menu.Trigger>
      <Menu.Portal>
        <Menu.Positioner className="z-50 outline-none" align="start" sideOffset={4}>
          <Menu.Popup className={menuPopupClass}>
            <MenuItems items={menu.items} choose={choose} />
          </Menu.Popup>
        </Menu.Positioner>
      </Menu.Portal>
    </Menu.Root>
  );
}

export function MenuBar({ onToggleSidebar, onToggleProperties }: MenuBarProps) {
  const choose = (id: string) => {
    if (id === 'view.toggleSidebar') onToggleSidebar();
    else if (id === 'view.toggleProperties') onToggleProperties();
    else void runCommand(id);
  };

  return (
    <Menubar className="flex h-full items-center" data-testid="menu-bar">
      {menuModel.map((menu) => (
        <TitleBarMenu key={menu.label} menu={menu} choose={choose} />
      ))}
    </Menubar>
  );
}
