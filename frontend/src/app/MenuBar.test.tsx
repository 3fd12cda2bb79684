import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as registry from '../commands/registry';
import { fallbackDefaultProject } from '../model/default-project';
import { useProjectStore } from '../stores/project-store';
import { MenuBar } from './MenuBar';

const renameProject = (name: string) =>
  act(() =>
    useProjectStore.getState().commit('die-name', (draft) => ({ ...draft, projectName: name })),
  );

beforeEach(() => {
  useProjectStore.getState().setProject(fallbackDefaultProject());
});

describe('MenuBar', () => {
  it('draws no menu items for a commit while every menu is closed', () => {
    render(<MenuBar onToggleSidebar={() => {}} onToggleProperties={() => {}} />);
    const find = vi.spyOn(registry, 'findCommand');
    renameProject('B');
    expect(find).not.toHaveBeenCalled();
  });

  it('follows the enabled rules of an open menu through commits', async () => {
    render(<MenuBar onToggleSidebar={() => {}} onToggleProperties={() => {}} />);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Edit' }));
    const undo = await screen.findByText('Undo');
    const item = () => undo.closest('[data-command-id]') as HTMLElement;
    expect(item().getAttribute('aria-disabled')).toBe('true');
    renameProject('B');
    expect(item().getAttribute('aria-disabled')).not.toBe('true');
  });
});
