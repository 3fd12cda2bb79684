import { fireEvent, render, screen } from '@testing-library/react';
import { act } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { CanvasContextMenu } from './CanvasContextMenu';
import { editor, openProject, regions } from './interaction/interaction-fixtures';
import { testRegion } from './render/scene-fixtures';

beforeEach(() => openProject([testRegion({ id: 'hidden', visible: false })]));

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
});
