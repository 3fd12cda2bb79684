import type { Element, ElementContent, Root, RootContent } from 'hast';
import { slugifyHeading } from './slugify-heading';

function textOf(node: ElementContent | RootContent): string {
  if (node.type === 'text') return node.value;
  if (node.type === 'element') return node.children.map(textOf).join('');
  return '';
}

function headings(nodes: readonly RootContent[], found: Element[] = []): Element[] {
  for (const node of nodes) {
    if (node.type !== 'element') continue;
    if (node.tagName === 'h1' || node.tagName === 'h2') found.push(node);
    else headings(node.children, found);
  }
  return found;
}

/**
 * Gives the level-1 heading the id of its text with number 0 and each level-2 heading the id of its
 * text with its running number (1 for the first); level-3 headings get none. Counting starts afresh
 * on every rendering, so the ids stay the same.
 */
export function rehypeHeadingIds() {
  return (tree: Root) => {
    let level2Number = 0;
    for (const heading of headings(tree.children)) {
      const number = heading.tagName === 'h1' ? 0 : ++level2Number;
      heading.properties.id = slugifyHeading(heading.children.map(textOf).join(''), number);
    }
  };
}
