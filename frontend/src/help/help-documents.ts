import gettingStarted from '../../help/getting-started.md?raw';
import leakageTheory from '../../help/leakage-theory.md?raw';

export interface HelpDocument {
  id: string;
  title: string;
  /** Markdown with GitHub tables and TeX formulas. */
  source: string;
}

const gettingStartedDocument: HelpDocument = {
  id: 'getting-started',
  title: 'Getting Started',
  source: gettingStarted,
};

/** The help topics, in the order of the topic list. */
export const helpDocuments: readonly HelpDocument[] = [
  gettingStartedDocument,
  { id: 'leakage-theory', title: 'Leakage & Power Theory', source: leakageTheory },
];

/** The document with this id; the first document for an id that no document has. */
export function findHelpDocument(id: string): HelpDocument {
  return helpDocuments.find((document) => document.id === id) ?? gettingStartedDocument;
}
