import { Hand, MousePointer2, Pentagon, Spline, Square, type LucideIcon } from 'lucide-react';
import type { EditorTool } from '../../stores/editor-tools';

export interface ToolDefinition {
  id: EditorTool;
  label: string;
  shortcut?: string;
  icon: LucideIcon;
}

/** The drawing tools in display order; their keys are handled by the window's key handler. */
export const toolDefinitions: readonly ToolDefinition[] = [
  { id: 'select', label: 'Select', shortcut: '1', icon: MousePointer2 },
  { id: 'rectangle', label: 'Rectangle', shortcut: '2', icon: Square },
  { id: 'polygon', label: 'Polygon', shortcut: '3', icon: Pentagon },
  { id: 'vertex', label: 'Vertex', shortcut: '4', icon: Spline },
  { id: 'pan', label: 'Pan', icon: Hand },
];

/** The label followed by the shortcut in parentheses, or the label alone. */
export function toolTooltip(tool: ToolDefinition): string {
  return tool.shortcut ? `${tool.label} (${tool.shortcut})` : tool.label;
}
