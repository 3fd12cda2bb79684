import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { runCommand } from '../runner/run-command';
import { useAppViewStore } from '../stores/app-view-store';
import { HelpView } from './HelpView';
// Registers the entries that the runner runs by id.
import '../commands/registry';

// The documents' own rendering is tested with HelpMarkdown; here only the shown source's first line.
vi.mock('./HelpMarkdown', () => ({
  HelpMarkdown: ({ source }: { source: string }) => <h1>{source.split('\n')[0]}</h1>,
}));

beforeEach(() => {
  useAppViewStore.setState({ appView: 'help', helpDocId: 'getting-started' });
});

const shownTitle = () => screen.getByRole('heading', { level: 1 }).textContent;

describe('HelpView', () => {
  it('lists the topics, marks the shown one and switches on a click', () => {
    render(<HelpView />);
    const navigation = screen.getByRole('navigation', { name: 'Help navigation' });
    expect(within(navigation).getByText('Topics')).toBeTruthy();
    const topics = within(navigation).getAllByRole('button');
    expect(topics.map((topic) => [topic.textContent, topic.getAttribute('aria-current')])).toEqual([
      ['Getting Started', 'page'],
      ['Leakage & Power Theory', null],
    ]);
    expect(shownTitle()).toBe('# Getting Started');

    const theory = topics[1] as HTMLElement;
    fireEvent.click(theory);
    expect(useAppViewStore.getState().helpDocId).toBe('leakage-theory');
    expect(shownTitle()).toBe('# Leakage & Power Theory');
    expect(theory.getAttribute('aria-current')).toBe('page');
  });

  it('shows Getting Started for a topic id that no document has', () => {
    useAppViewStore.setState({ helpDocId: 'gone' });
    render(<HelpView />);
    expect(shownTitle()).toBe('# Getting Started');
  });

  it('goes back to the editor', () => {
    render(<HelpView />);
    fireEvent.click(screen.getByRole('button', { name: 'Back to Editor' }));
    expect(useAppViewStore.getState().appView).toBe('editor');
  });

  it.each([
    ['help.gettingStarted', 'getting-started'],
    ['help.leakageTheory', 'leakage-theory'],
  ])('is opened by %s on its topic', async (command, topic) => {
    useAppViewStore.setState({ appView: 'editor', helpDocId: 'other' });
    await runCommand(command);
    expect(useAppViewStore.getState()).toMatchObject({ appView: 'help', helpDocId: topic });
  });
});
