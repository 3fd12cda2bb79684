import { useRef, type MouseEvent } from 'react';
import Markdown, { type Components } from 'react-markdown';
import rehypeKatex from 'rehype-katex';
import remarkGfm from 'remark-gfm';
import remarkMath from 'remark-math';
import { rehypeHeadingIds } from './heading-ids';
import { scrollPaneToElement } from './scroll-pane';

const remarkPlugins = [remarkGfm, remarkMath];
const rehypePlugins = [rehypeHeadingIds, rehypeKatex];

/** The renderer's own props without the syntax-tree node and the inline alignment style. */
function withoutNode<Props extends { node?: unknown; style?: unknown }>(props: Props) {
  const rest = { ...props };
  delete rest.node;
  delete rest.style;
  return rest;
}

const cellBorder = 'border-border border-r border-b px-3 py-2 last:border-r-0';

const components: Components = {
  h1: (props) => <h1 className="mb-4 scroll-mt-4 text-2xl font-semibold" {...withoutNode(props)} />,
  h2: (props) => (
    <h2
      className="border-border mt-8 mb-3 scroll-mt-4 border-b pb-1 text-lg font-semibold first:mt-0"
      {...withoutNode(props)}
    />
  ),
  h3: (props) => <h3 className="mt-5 mb-2 text-sm font-semibold" {...withoutNode(props)} />,
  p: (props) => (
    <p className="text-foreground/90 my-3 text-sm leading-relaxed" {...withoutNode(props)} />
  ),
  ul: (props) => (
    <ul
      className="text-foreground/90 my-3 list-disc space-y-1 pl-5 text-sm leading-relaxed"
      {...withoutNode(props)}
    />
  ),
  ol: (props) => (
    <ol
      className="text-foreground/90 my-3 list-decimal space-y-1 pl-5 text-sm leading-relaxed"
      {...withoutNode(props)}
    />
  ),
  table: (props) => (
    <div className="border-border my-4 overflow-x-auto rounded-md border" data-help-table="">
      <table className="w-full min-w-[480px] border-collapse text-xs" {...withoutNode(props)} />
    </div>
  ),
  thead: (props) => <thead className="bg-muted/60" {...withoutNode(props)} />,
  tbody: (props) => <tbody className="[&>tr:last-child>td]:border-b-0" {...withoutNode(props)} />,
  th: (props) => <th className={`${cellBorder} text-left font-semibold`} {...withoutNode(props)} />,
  td: (props) => <td className={`${cellBorder} align-top`} {...withoutNode(props)} />,
  code: (props) => (
    <code className="bg-muted rounded px-1 py-0.5 font-mono text-[11px]" {...withoutNode(props)} />
  ),
  a: (props) => (
    <a
      className="text-primary font-medium underline underline-offset-4 hover:opacity-80"
      {...withoutNode(props)}
    />
  ),
  strong: (props) => <strong className="text-foreground font-semibold" {...withoutNode(props)} />,
  hr: (props) => <hr className="border-border my-6" {...withoutNode(props)} />,
  img: ({ alt, ...props }) => (
    <span className="my-4 flex flex-col items-center">
      <img
        className="h-auto max-h-[480px] w-auto max-w-full"
        alt={alt ?? ''}
        {...withoutNode(props)}
      />
      {alt ? <span className="text-muted-foreground mt-2 text-center text-xs">{alt}</span> : null}
    </span>
  ),
};

interface HelpMarkdownProps {
  source: string;
  /** The default gives the theme's foreground colour. */
  className?: string;
}

/** One help document: GitHub-flavoured Markdown with TeX formulas typeset by KaTeX, no raw HTML. */
export function HelpMarkdown({ source, className = 'text-foreground' }: HelpMarkdownProps) {
  const root = useRef<HTMLDivElement>(null);

  // Links to "#<heading id>" scroll the pane that holds the document; the page's address stays.
  const followInPageLink = (event: MouseEvent<HTMLDivElement>) => {
    const link = (event.target as Element).closest('a');
    const href = link?.getAttribute('href');
    if (!href?.startsWith('#') || !root.current) return;
    event.preventDefault();
    const id = href.slice(1);
    const target = [...root.current.querySelectorAll<HTMLElement>('[id]')].find(
      (element) => element.id === id,
    );
    if (target) scrollPaneToElement(target);
  };

  return (
    <div
      ref={root}
      className={`${className} [&_.katex-display]:overflow-x-auto`}
      onClick={followInPageLink}
    >
      <Markdown
        remarkPlugins={remarkPlugins}
        rehypePlugins={rehypePlugins}
        components={components}
        skipHtml
      >
        {source}
      </Markdown>
    </div>
  );
}
