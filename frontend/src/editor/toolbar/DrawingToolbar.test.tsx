import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { DrawingToolbar } from './DrawingToolbar';
import { toolDefinitions, toolTooltip } from './tool-definitions';

const editor = () => useEditorStore.getState();
const tool = (label: string) => screen.getByRole('button', { name: label });

beforeEach(() => {
  useEditorStore.setState(initialEditorFields());
  render(<DrawingToolbar />);
});

describe('DrawingToolbar', () => {
  it('lists the five tools with their tooltips in order', () => {
    expect(toolDefinitions.map(toolTooltip)).toEqual([
      'Select (1)',
      'Rectangle (2)',
      'Polygon (3)',
      'Vertex (4)',
      'Pan',
    ]);
    expect(tool('Select').getAttribute('aria-pressed')).toBe('true');
  });

  it('chooses a tool, and pressing the chosen one again keeps it', () => {
    editor().setDraftRectCorner({ xM: 0.001, yM: 0.001 });
    editor().setTool('rectangle');
    fireEvent.click(tool('Polygon'));
    expect(editor().tool).toBe('polygon');
    expect(editor().draftRectCorner).toBeNull();
    expect(tool('Polygon').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(tool('Polygon'));
    expect(editor().tool).toBe('polygon');
  });

  it.each([
    ['snap', 'snapEnabled'],
    ['ortho', 'orthoEnabled'],
  ] as const)('switches %s off and on', (id, field) => {
    const control = document.getElementById(id) as HTMLElement;
    expect(control.getAttribute('role')).toBe('switch');
    fireEvent.click(control);
    expect(editor()[field]).toBe(false);
    fireEvent.click(screen.getByText(id === 'snap' ? 'Snap' : 'Ortho'));
    expect(editor()[field]).toBe(true);
  });
});
