import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { editor, openProject, roundedMm, region } from '../interaction/interaction-fixtures';
import { mmRect, testRegion } from '../render/scene-fixtures';
import { AlignToolbar } from './AlignToolbar';

const storageKey = 'vorelith:align-toolbar-collapsed';
const rect = (id: string, x0: number, locked = false) =>
  testRegion({ id, locked, polygon: { vertices: mmRect(x0, 0, x0 + 1, 1) } });

const labels = () => screen.queryAllByRole('button').map((b) => b.getAttribute('aria-label'));
const alignButton = (label: string) =>
  screen.getByRole('button', { name: label }) as HTMLButtonElement;

beforeEach(() => {
  localStorage.clear();
  openProject([rect('a', 2), rect('b', 5), rect('c', 8), rect('l', 0, true)]);
});

function select(...ids: string[]) {
  act(() => editor().setSelectedRegionIds(new Set(ids)));
}

describe('AlignToolbar', () => {
  it('shows nothing for one selected region', () => {
    render(<AlignToolbar />);
    select('a');
    expect(screen.queryByTestId('align-toolbar')).toBeNull();
  });

  it('disables aligning with one unlocked region of two, and offers no distribution', () => {
    render(<AlignToolbar />);
    select('a', 'l');
    expect(labels()).toEqual([
      null,
      'Align left',
      'Align center horizontally',
      'Align right',
      'Align top',
      'Align center vertically',
      'Align bottom',
    ]);
    expect(alignButton('Align left').disabled).toBe(true);
  });

  it('adds the distribute buttons at the end of each row for three unlocked regions', () => {
    render(<AlignToolbar />);
    select('a', 'b', 'c');
    expect(labels().slice(1)).toEqual([
      'Align left',
      'Align center horizontally',
      'Align right',
      'Distribute horizontally',
      'Align top',
      'Align center vertically',
      'Align bottom',
      'Distribute vertically',
    ]);
    fireEvent.click(alignButton('Align right'));
    expect(roundedMm(region('a')?.polygon.vertices ?? [])[0]).toEqual([8, 0]);
    expect(roundedMm(region('l')?.polygon.vertices ?? [])[0]).toEqual([0, 0]);
  });

  it('keeps its collapsed state in local storage for the next start', () => {
    select('a', 'b');
    const first = render(<AlignToolbar />);
    const header = screen.getByRole('button', { name: 'Align' });
    expect(header.getAttribute('aria-expanded')).toBe('true');
    fireEvent.click(header);
    expect(localStorage.getItem(storageKey)).toBe('1');
    expect(screen.queryByRole('button', { name: 'Align left' })).toBeNull();
    first.unmount();
    render(<AlignToolbar />);
    expect(screen.getByRole('button', { name: 'Align' }).getAttribute('aria-expanded')).toBe(
      'false',
    );
  });
});
