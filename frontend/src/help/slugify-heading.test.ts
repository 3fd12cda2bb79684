import { describe, expect, it } from 'vitest';
import { findHelpDocument, helpDocuments } from './help-documents';
import { slugifyHeading } from './slugify-heading';

describe('slugifyHeading', () => {
  it.each([
    ['Leakage & Power Theory', 0, 'leakage--power-theory'],
    ['Die settings (left panel)', 3, 'die-settings-left-panel'],
    ['Import leakage models into FloEFD', 12, 'import-leakage-models-into-floefd'],
    ['  Display   modes\t(bottom-left)  ', 6, 'display-modes-bottom-left'],
    ['snake_case and-hyphen', 1, 'snake_case-and-hyphen'],
    ['— Notes —', 2, 'notes'],
    ['热设计 概述', 1, '热设计-概述'],
    ['Über', 1, 'ber'],
    ['&&& ???', 4, 'section-4'],
    ['', 0, 'section-0'],
  ])('%j with number %i gives %j', (text, number, id) => {
    expect(slugifyHeading(text, number)).toBe(id);
  });
});

describe('findHelpDocument', () => {
  it('lists the two topics in order and finds each by its id', () => {
    expect(helpDocuments.map(({ id, title }) => [id, title])).toEqual([
      ['getting-started', 'Getting Started'],
      ['leakage-theory', 'Leakage & Power Theory'],
    ]);
    for (const document of helpDocuments) expect(findHelpDocument(document.id)).toBe(document);
  });

  it.each(['', 'no-such-topic', 'Getting-Started'])('gives Getting Started for %j', (id) => {
    expect(findHelpDocument(id).id).toBe('getting-started');
  });
});
