import { ArrowLeft } from 'lucide-react';
import { cn } from '../lib/cn';
import { useAppViewStore } from '../stores/app-view-store';
import { Button } from '../ui/Button';
import { HelpMarkdown } from './HelpMarkdown';
import { findHelpDocument, helpDocuments } from './help-documents';

/** The help screen: a top bar, the topic list and the shown document. */
export function HelpView() {
  const helpDocId = useAppViewStore((state) => state.helpDocId);
  const setAppView = useAppViewStore((state) => state.setAppView);
  const setHelpDocId = useAppViewStore((state) => state.setHelpDocId);
  const shown = findHelpDocument(helpDocId);

  return (
    <section
      aria-label="Help"
      data-testid="help-view"
      className="bg-background flex h-full flex-col"
    >
      <div className="border-border flex h-11 shrink-0 items-center gap-3 border-b px-3">
        <Button variant="outline" onClick={() => setAppView('editor')}>
          <ArrowLeft className="mr-1.5 size-4" aria-hidden />
          Back to Editor
        </Button>
        <span className="text-muted-foreground text-sm">Help</span>
      </div>
      <div className="flex min-h-0 flex-1">
        <nav
          aria-label="Help navigation"
          className="bg-sidebar/40 border-border w-[240px] shrink-0 overflow-y-auto border-r p-3"
        >
          <div className="text-muted-foreground mb-2 px-2 text-xs font-medium tracking-wide uppercase">
            Topics
          </div>
          <ul className="space-y-0.5">
            {helpDocuments.map((document) => (
              <li key={document.id}>
                <button
                  type="button"
                  aria-current={document.id === shown.id ? 'page' : undefined}
                  onClick={() => setHelpDocId(document.id)}
                  className={cn(
                    'w-full rounded-md px-2 py-1.5 text-left text-sm outline-none',
                    'focus-visible:ring-ring/50 focus-visible:ring-[3px]',
                    document.id === shown.id
                      ? 'bg-accent text-accent-foreground font-medium'
                      : 'hover:bg-accent/60 text-foreground/80',
                  )}
                >
                  {document.title}
                </button>
              </li>
            ))}
          </ul>
        </nav>
        <div key={shown.id} className="min-w-0 flex-1 overflow-y-auto" data-testid="help-content">
          <article className="mx-auto max-w-[48rem] px-8 py-6">
            <HelpMarkdown source={shown.source} />
          </article>
        </div>
      </div>
    </section>
  );
}
