import { Collapsible } from '@base-ui/react/collapsible';
import { ChevronDown, ChevronRight, type LucideIcon } from 'lucide-react';
import { useState, type ReactNode } from 'react';

interface SidebarSectionProps {
  label: string;
  icon: LucideIcon;
  defaultOpen?: boolean;
  children: ReactNode;
}

export function SidebarSection({
  label,
  icon: Icon,
  defaultOpen = true,
  children,
}: SidebarSectionProps) {
  const [open, setOpen] = useState(defaultOpen);
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <Collapsible.Root open={open} onOpenChange={setOpen} className="border-border border-b">
      <Collapsible.Trigger className="hover:bg-sidebar-accent flex h-8 w-full items-center gap-1.5 px-2 text-xs font-medium outline-none">
        <Chevron className="text-muted-foreground size-3.5" aria-hidden />
        <Icon className="text-muted-foreground size-3.5" aria-hidden />
        <span>{label}</span>
      </Collapsible.Trigger>
      <Collapsible.Panel className="px-3 pb-3">{children}</Collapsible.Panel>
    </Collapsible.Root>
  );
}
