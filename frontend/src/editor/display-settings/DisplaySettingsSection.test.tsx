import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { paletteColor } from '../../lib/palettes';
import { editor, openProject, region } from '../interaction/interaction-fixtures';
import { testRegion } from '../render/scene-fixtures';
import { DisplaySettingsSection } from './DisplaySettingsSection';

const keys = (testId: string) =>
  within(screen.getByTestId(testId))
    .getAllByRole('button')
    .map((button) => [button.getAttribute('aria-label'), button.getAttribute('aria-pressed')]);

beforeEach(() => {
  openProject([
    testRegion({ id: 'a', color: paletteColor('google', 0) }),
    testRegion({ id: 'b', color: '#123456' }),
  ]);
  render(<DisplaySettingsSection />);
});

describe('DisplaySettingsSection', () => {
  it('offers the palettes in key order with the chosen ones pressed', () => {
    expect(keys('region-palette')).toEqual([
      ['google', 'true'],
      ['pastel', 'false'],
      ['bold', 'false'],
    ]);
    expect(keys('value-palette').map(([key]) => key)).toEqual([
      'green',
      'yellow',
      'red',
      'lightGreen',
      'lightYellow',
      'lightRed',
      'redGreen',
      'greenYellowRed',
      'redWhiteGreen',
    ]);
    expect(keys('value-palette')[2]).toEqual(['red', 'true']);
  });

  it('recolours the regions that wear the old palette when the region palette changes', () => {
    fireEvent.click(screen.getByRole('button', { name: 'bold' }));
    expect(editor().discretePalette).toBe('bold');
    expect([region('a')?.color, region('b')?.color]).toEqual([paletteColor('bold', 0), '#123456']);
    expect(keys('region-palette')[2]).toEqual(['bold', 'true']);
  });

  it('sets the value palette', () => {
    fireEvent.click(screen.getByRole('button', { name: 'greenYellowRed' }));
    expect(editor().sequentialPalette).toBe('greenYellowRed');
  });
});
