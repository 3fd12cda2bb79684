import { fireEvent, render, screen } from '@testing-library/react';
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CanvasContextMenu } from './CanvasContextMenu';
import { editor, openProject, regions } from './interaction/interaction-fixtures';
import { testRegion } from './render/scene-fixtures';

beforeEach(() => openProject([testRegion({ id: 'hidden', visible: false })]));
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('CanvasContextMenu', () => {
  it('shows the items at the stored position, runs one and closes', () => {
    act(() => editor().openCanvasContextMenu({ kind: 'canvas', x: 120, y: 80 }));
    render(<CanvasContextMenu />);
    expect(screen.getByRole('menu').style.left).toBe('120px');
    expect(screen.getByRole('menuitem', { name: 'Unlock All' })).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Show All' }));
    expect(regions()[0]?.visible).toBe(true);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it.each(['mouseDown', 'contextMenu'] as const)('closes on a %s outside the panel', (event) => {
    act(() => editor().openCanvasContextMenu({ kind: 'canvas', x: 0, y: 0 }));
    render(<CanvasContextMenu />);
    fireEvent[event](screen.getByTestId('canvas-context-layer'));
    expect(editor().canvasContextMenu).toBeNull();
  });

  it('moves a menu opened near the window corner back inside the window', () => {
    vi.stubGlobal('innerWidth', 1100);
    vi.stubGlobal('innerHeight', 700);
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
      width: 160,
      height: 120,
    } as DOMRect);
    act(() => editor().openCanvasContextMenu({ kind: 'canvas', x: 1090, y: 690 }));
    render(<CanvasContextMenu />);
    const { left, top } = screen.getByRole('menu').style;
    expect([left, top]).toEqual(['936px', '576px']);
  });
});
