import { act, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { autosavePeriodMs } from '../documents/use-autosave';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell } from '../shell/fake-shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { AppLayout } from './AppLayout';
import { requestWindowClose } from '../documents/close-flow';
import { ThemeProvider } from '../ui/theme/ThemeProvider';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() }, Toaster: () => null }));

// One panel that fails to draw, as a summary did on a figure the back end wrote as null.
const panelFailure = vi.hoisted(() => ({ failing: false }));
vi.mock('../panels/PropertiesPanel', async (load) => {
  const actual = await load<typeof import('../panels/PropertiesPanel')>();
  return {
    PropertiesPanel: () => {
      if (panelFailure.failing)
        throw new TypeError("Cannot read properties of null (reading 'toFixed')");
      return <actual.PropertiesPanel />;
    },
  };
});

function renderApp() {
  return render(
    <ThemeProvider>
      <AppLayout />
    </ThemeProvider>,
  );
}

beforeEach(() => {
  panelFailure.failing = false;
  localStorage.clear();
  useProjectStore.setState({ project: null, isDirty: false, past: [], future: [] });
  useAppViewStore.setState({ appView: 'editor', activeDialog: null });
});

// The whole application renders in each case, which takes seconds on a busy machine.
describe('AppLayout', { timeout: 20_000 }, () => {
  it('shows the title bar, three panels and the status bar, then the default project', async () => {
    renderApp();
    expect(screen.getByTestId('title-bar')).toBeTruthy();
    for (const id of ['sidebar', 'main', 'properties', 'status-bar']) {
      expect(screen.getAllByTestId(id).length).toBeGreaterThan(0);
    }
    expect(await screen.findByTestId('project-name')).toHaveProperty('textContent', 'Untitled');
    expect(screen.getByTestId('window-title').textContent).toBe('Vorelith — Untitled');
    const menuBar = screen.getByTestId('menu-bar');
    expect(
      within(menuBar)
        .getAllByRole('menuitem')
        .map((item) => item.textContent),
    ).toEqual(['File', 'Edit', 'View', 'Leakage', 'Help']);
  });

  it('marks a dirty project in the title and hides the window buttons outside the shell', async () => {
    renderApp();
    await screen.findByTestId('project-name');
    act(() =>
      useProjectStore.getState().commit('die-name', (draft) => ({
        ...draft,
        die: { ...draft.die, name: `${draft.die.name}!` },
      })),
    );
    expect(screen.getByTestId('window-title').textContent).toBe('Vorelith — Untitled *');
    expect(screen.queryByRole('button', { name: 'Close' })).toBeNull();
    expect(document.querySelector('[data-window-resize-edge]')).toBeNull();
  });

  it('hides the panels, their toggles and the status bar in the help screen', () => {
    useAppViewStore.setState({ appView: 'help' });
    renderApp();
    expect(screen.queryByTestId('status-bar')).toBeNull();
    expect(screen.queryByTestId('sidebar')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Collapse sidebar' })).toBeNull();
  });

  it('asks about unsaved changes, with Save enabled for the dirty project, and Cancel closes', async () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    useProjectStore.getState().commit('die-name', (draft) => ({
      ...draft,
      die: { ...draft.die, name: `${draft.die.name}!` },
    }));
    renderApp();
    act(() => useAppViewStore.getState().openDialog('unsaved-changes'));
    const dialog = await screen.findByTestId('unsaved-changes-dialog');
    const buttons = within(dialog).getAllByRole('button');
    expect(buttons.map((button) => button.textContent)).toEqual(['Cancel', "Don't Save", 'Save']);
    expect((buttons[2] as HTMLButtonElement).disabled).toBe(false);
    act(() => buttons[0]?.click());
    expect(useAppViewStore.getState().activeDialog).toBeNull();
    expect(useProjectStore.getState().isDirty).toBe(true);
  });

  it('shows the About dialog with its version and year', async () => {
    renderApp();
    act(() => useAppViewStore.getState().openDialog('about'));
    const dialog = await screen.findByTestId('about-dialog');
    expect(dialog.textContent).toContain('Die power editor for FloEFD Vorelith projects.');
    expect(within(dialog).getByText('1.0')).toBeTruthy();
    expect(within(dialog).getByText('2026')).toBeTruthy();
  });

  it('writes the autosave copy a period after the first unsaved change, across a visit to the help', async () => {
    vi.useFakeTimers();
    const shell = installFakeShell((command) => {
      if (command === 'vorelith_save_project') return null;
      throw { kind: 'io', message: `${command} is not answered here` };
    });
    Object.assign(window.__vorelith ?? {}, { listen: () => Promise.resolve(() => undefined) });
    try {
      useProjectStore.getState().setProject(fallbackDefaultProject(), '/p/chip.vorelith.json');
      renderApp();
      act(() =>
        useProjectStore
          .getState()
          .commit('die-name', (draft) => ({ ...draft, projectName: 'Edited' })),
      );
      const saves = () => shell.calls('vorelith_save_project').map((args) => args.path);
      // The help shown from the fourth minute for ten seconds.
      await act(() => vi.advanceTimersByTimeAsync(240_000));
      act(() => useAppViewStore.getState().openHelp('getting-started'));
      await act(() => vi.advanceTimersByTimeAsync(10_000));
      act(() => useAppViewStore.getState().setAppView('editor'));
      await act(() => vi.advanceTimersByTimeAsync(autosavePeriodMs - 250_001));
      expect(saves()).toEqual([]);
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(saves()).toEqual(['/p/chip.vorelith.json.autosave']);
    } finally {
      removeFakeShell();
      vi.useRealTimers();
    }
  });

  it('keeps the page, the document and the close question when one panel fails to draw', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    panelFailure.failing = true;
    useProjectStore.getState().setProject(fallbackDefaultProject());
    useProjectStore.getState().commit('die-name', (draft) => ({ ...draft, projectName: 'Die B' }));
    renderApp();
    expect(screen.getByRole('alert').textContent).toContain(
      "The properties panel failedCannot read properties of null (reading 'toFixed')",
    );
    expect(screen.getByTestId('window-title').textContent).toBe('Vorelith — Die B *');
    expect(screen.getByTestId('status-bar')).toBeTruthy();
    expect(screen.getByTestId('project-name')).toBeTruthy();

    act(() => requestWindowClose());
    const dialog = await screen.findByTestId('unsaved-changes-dialog');
    const save = within(dialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(false);
    expect(useProjectStore.getState().project?.projectName).toBe('Die B');
    vi.restoreAllMocks();
  });
});
