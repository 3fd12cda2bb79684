import { Menu } from '@base-ui/react/menu';
import { ChevronRight } from 'lucide-react';
import { openRecentProject } from '../documents/open-project';
import { recentFileDisplayName, useRecentFiles } from '../documents/recent-files';
import { menuItemClass, menuPopupClass } from './menu-styles';

/** The File menu's "Recent Projects" submenu; nothing while the list is empty. */
export function RecentProjectsMenu() {
  const files = useRecentFiles();
  if (files.length === 0) return null;
  return (
    <Menu.SubmenuRoot>
      <Menu.SubmenuTrigger className={menuItemClass} data-testid="recent-projects">
        <span>Recent Projects</span>
        <ChevronRight className="size-4" aria-hidden />
      </Menu.SubmenuTrigger>
      <Menu.Portal>
        <Menu.Positioner className="z-50 outline-none" align="start" sideOffset={4}>
          <Menu.Popup className={menuPopupClass}>
            {files.map((path) => (
              <Menu.Item
                key={path}
                title={path}
                className={menuItemClass}
                data-recent-path={path}
                onClick={() => void openRecentProject(path)}
              >
                <span className="max-w-[18rem] truncate">{recentFileDisplayName(path)}</span>
              </Menu.Item>
            ))}
          </Menu.Popup>
        </Menu.Positioner>
      </Menu.Portal>
    </Menu.SubmenuRoot>
  );
}
