import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { FailureBoundary } from './FailureBoundary';

let failing = true;

function Fragile({ label }: { label: string }) {
  if (failing) throw new Error('Cannot read properties of null (reading toFixed)');
  return <p>{label}</p>;
}

beforeEach(() => {
  failing = true;
  useProjectStore.getState().setProject(fallbackDefaultProject());
  useAppViewStore.setState({ activeDialog: null });
  // React reports each caught failure on the console as well.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => vi.restoreAllMocks());

describe('FailureBoundary', () => {
  it('shows what failed in place of the area and keeps the areas beside it', () => {
    render(
      <>
        <FailureBoundary area="The properties panel">
          <Fragile label="properties" />
        </FailureBoundary>
        <FailureBoundary area="The status bar">
          <p>status</p>
        </FailureBoundary>
      </>,
    );
    expect(screen.getByRole('alert').textContent).toBe(
      'The properties panel failed' +
        'Cannot read properties of null (reading toFixed)' +
        'The project is kept: Save and Save As still work.' +
        'Try again',
    );
    expect(screen.getByText('status')).toBeTruthy();

    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('properties')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('tries the area again when the document changes, and keeps the document', () => {
    render(
      <FailureBoundary area="The sidebar">
        <Fragile label="sidebar" />
      </FailureBoundary>,
    );
    expect(screen.getByRole('alert')).toBeTruthy();
    const project = useProjectStore.getState().project;
    expect(project).not.toBeNull();

    failing = false;
    act(() => useProjectStore.getState().undo());
    expect(screen.getByRole('alert')).toBeTruthy();
    act(() =>
      useProjectStore
        .getState()
        .commit('die-name', (draft) => ({ ...draft, projectName: 'Die B' })),
    );
    expect(screen.getByText('sidebar')).toBeTruthy();
  });

  it('closes a failed dialog from its notice, and shows the next dialog afresh', () => {
    useAppViewStore.getState().openDialog('grid-settings');
    render(
      <FailureBoundary area="The Grid Settings dialog" dialog>
        <Fragile label="grid settings" />
      </FailureBoundary>,
    );
    expect(screen.getByRole('alert').textContent).toContain('The Grid Settings dialog failed');
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(useAppViewStore.getState().activeDialog).toBeNull();

    act(() => useAppViewStore.getState().openDialog('grid-settings'));
    expect(screen.getByRole('alert')).toBeTruthy();
    failing = false;
    act(() => useAppViewStore.getState().openDialog('unsaved-changes'));
    expect(screen.getByText('grid settings')).toBeTruthy();
  });
});
