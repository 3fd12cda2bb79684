import { fireEvent, render } from '@testing-library/react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it, vi } from 'vitest';
import { HelpMarkdown } from './HelpMarkdown';
import { findHelpDocument } from './help-documents';

// Typesetting a whole document is slow; each test reads its own copy of one static rendering.
const renderings = new Map<string, string>();

function renderDocument(id: string, fresh = false) {
  let markup = renderings.get(id);
  if (markup === undefined || fresh) {
    markup = renderToStaticMarkup(<HelpMarkdown source={findHelpDocument(id).source} />);
    renderings.set(id, markup);
  }
  const root = document.createElement('div');
  root.innerHTML = markup;
  return root;
}

function present<T>(value: T | null | undefined, what: string): T {
  if (value == null) throw new Error(`${what} is missing`);
  return value;
}

const headingsOf = (root: Element) =>
  [...root.querySelectorAll('h1, h2, h3')].map((h) => [h.tagName, h.textContent, h.id || null]);

const gettingStartedHeadings = [
  ['H1', 'Getting Started', 'getting-started'],
  ['H2', 'Purpose and scope', 'purpose-and-scope'],
  ['H2', 'Create or open a project', 'create-or-open-a-project'],
  ['H2', 'Die settings (left panel)', 'die-settings-left-panel'],
  ['H3', 'Grid (tiles) vs regions (polygons)', null],
  ['H2', 'Draw regions', 'draw-regions'],
  ['H3', 'Select multiple regions', null],
  ['H3', 'Edit vertices (right-click)', null],
  ['H3', 'Align and distribute', null],
  ['H3', 'Shortcuts', null],
  ['H2', 'Region properties (right panel)', 'region-properties-right-panel'],
  ['H2', 'Display modes (bottom-left)', 'display-modes-bottom-left'],
  ['H2', 'Leakage models', 'leakage-models'],
  ['H2', 'Reference image', 'reference-image'],
  ['H2', 'Validation and export from Vorelith', 'validation-and-export-from-vorelith'],
  ['H2', 'Define Vorelith in FloEFD', 'define-vorelith-in-floefd'],
  ['H2', 'Import CSV polygons into FloEFD', 'import-csv-polygons-into-floefd'],
  ['H2', 'Import leakage models into FloEFD', 'import-leakage-models-into-floefd'],
  ['H2', 'Modeling active-layer thickness', 'modeling-active-layer-thickness'],
  ['H2', 'Project metrics', 'project-metrics'],
  ['H2', 'Further reading', 'further-reading'],
];

const leakageTheoryHeadings = [
  ['H1', 'Leakage & Power Theory', 'leakage--power-theory'],
  ['H2', 'Die overview', 'die-overview'],
  ['H2', 'Total power', 'total-power'],
  ['H3', 'Physical behavior', null],
  ['H2', 'Leakage models', 'leakage-models'],
  ['H3', 'Formula (Analytical)', null],
  ['H3', 'Table model', null],
  ['H2', 'Critical temperature limit', 'critical-temperature-limit'],
  ['H2', 'Region binding', 'region-binding'],
  ['H2', 'Export to FloEFD Engineering Database', 'export-to-floefd-engineering-database'],
  ['H2', 'References', 'references'],
];

describe('the help documents', { timeout: 30_000 }, () => {
  it.each([
    ['getting-started', gettingStartedHeadings],
    ['leakage-theory', leakageTheoryHeadings],
  ])('%s has its headings in order, with ids on levels 1 and 2 only', (id, headings) => {
    expect(headingsOf(renderDocument(id, true))).toEqual(headings);
    // Numbering starts afresh on every rendering.
    expect(headingsOf(renderDocument(id, true))).toEqual(headings);
  });

  it.each([
    ['getting-started', 0],
    ['leakage-theory', 5],
  ])('%s typesets its %i display formulas and its inline symbols', (id, displayCount) => {
    const root = renderDocument(id);
    expect(root.querySelectorAll('.katex-display')).toHaveLength(displayCount);
    expect(root.querySelectorAll('.katex-error')).toHaveLength(0);
    const inline = [...root.querySelectorAll('.katex')].filter((k) => !k.closest('.katex-display'));
    expect(inline.length).toBeGreaterThan(3);
    // The TeX sources are gone from the visible text (KaTeX keeps them only in its MathML part).
    const visible = [...root.querySelectorAll('p, li, td, th')]
      .map((element) => {
        const copy = element.cloneNode(true) as Element;
        copy.querySelectorAll('.katex-mathml').forEach((mathml) => mathml.remove());
        return copy.textContent;
      })
      .join('\n');
    expect(visible).not.toMatch(/\$|\\text|\\mathrm|_\{/);
  });

  it('typesets the critical-temperature cap as a two-case brace', () => {
    const root = renderDocument('leakage-theory');
    const cap = [...root.querySelectorAll('.katex-display')].find((display) =>
      display.querySelector('annotation')?.textContent?.includes('\\begin{cases}'),
    );
    const tex = present(
      present(cap, 'the cap').querySelector('annotation')?.textContent,
      'its TeX',
    );
    expect(tex).toContain('T < T_{\\text{critical}}');
    expect(tex).toContain('T \\ge T_{\\text{critical}}');
    expect(present(cap, 'the cap').querySelectorAll('mtable > mtr')).toHaveLength(2);
  });

  it.each([
    [
      'getting-started',
      [
        ['Field', 'Description'],
        ['Tool', 'Action'],
        ['Action', 'Effect'],
        ['Key', 'Action'],
        ['Mode', 'Description'],
        ['Menu entry', 'What it writes'],
      ],
    ],
    [
      'leakage-theory',
      [
        ['Symbol', 'Meaning'],
        ['Model', 'When to use'],
        ['Parameter', 'FloEFD default', 'Vorelith field'],
        ['Parameter', 'FloEFD default', 'Vorelith field'],
      ],
    ],
  ])('%s shows each table with its header row inside a scrolling box', (id, headers) => {
    const tables = [...renderDocument(id).querySelectorAll('table')];
    expect(
      tables.map((table) => [...table.querySelectorAll('thead th')].map((th) => th.textContent)),
    ).toEqual(headers);
    for (const table of tables) {
      expect(present(table.parentElement, 'the table box').className).toContain('overflow-x-auto');
      expect(table.className).toContain('min-w-[480px]');
      expect(table.querySelectorAll('tbody tr').length).toBeGreaterThan(0);
    }
  });

  it('shows the pictures of Getting Started with their captions', () => {
    const pictures = [...renderDocument('getting-started').querySelectorAll('img')].map((image) => [
      image.getAttribute('src'),
      image.nextElementSibling?.textContent,
    ]);
    expect(pictures).toEqual([
      [
        '/help/align_objects.png',
        'Align toolbar — left / center / right, top / middle / bottom, and distribute',
      ],
      [
        '/help/vorelith_define.png',
        'Define Vorelith in FloEFD — select the die solid, set material, then open Polygons',
      ],
      ['/help/import_polygons.png', 'Import Vorelith CSV into the FloEFD Vorelith Polygons table'],
      [
        '/help/import_leakage_model.png',
        'Import leakage models XML via Engineering Database → File → Import',
      ],
    ]);
  });
});

describe('HelpMarkdown', () => {
  it('shows a formula it cannot typeset in the error form and leaves raw HTML out', () => {
    const { container } = render(
      <HelpMarkdown
        source={'A broken $\\frac{1}{$ formula.\n\n<b id="raw">bold</b> <script>x()</script>'}
      />,
    );
    const error = container.querySelector('.katex-error') as HTMLElement;
    expect(error.textContent).toBe('\\frac{1}{');
    expect(error.style.color).not.toBe('');
    expect(container.querySelector('#raw, script')).toBeNull();
  });

  it('gives an untitled level-2 heading "section-" and its running number', () => {
    const { container } = render(
      <HelpMarkdown source={'# Title\n\n## First\n\n## ???\n\n## Third'} />,
    );
    expect([...container.querySelectorAll('h1, h2')].map((h) => h.id)).toEqual([
      'title',
      'first',
      'section-2',
      'third',
    ]);
  });

  it('scrolls the pane to the heading a "#" link names and keeps the page where it is', () => {
    const { getByText, getByTestId } = render(
      <div data-testid="pane" style={{ overflowY: 'auto', height: '100px' }}>
        <HelpMarkdown source={'# Top\n\nSee [the end](#the-end).\n\n## The end\n\nDone.'} />
      </div>,
    );
    const pane = getByTestId('pane');
    const target = present(document.getElementById('the-end'), 'the heading');
    vi.spyOn(pane, 'getBoundingClientRect').mockReturnValue({ top: 100 } as DOMRect);
    vi.spyOn(target, 'getBoundingClientRect').mockReturnValue({ top: 500 } as DOMRect);
    const address = location.href;
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    fireEvent(getByText('the end'), click);
    expect(click.defaultPrevented).toBe(true);
    expect(pane.scrollTop).toBe(400);
    expect(location.href).toBe(address);
  });

  it('draws the link of Getting Started in the link style, set off from the text around it', () => {
    const links = [...renderDocument('getting-started').querySelectorAll('a')];
    expect(links.map((link) => link.getAttribute('href'))).toEqual([
      '#import-leakage-models-into-floefd',
    ]);
    expect(links[0]?.className.split(' ')).toEqual(
      expect.arrayContaining(['text-primary', 'underline']),
    );
  });
});
