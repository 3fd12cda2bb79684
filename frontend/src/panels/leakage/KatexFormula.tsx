import katex from 'katex';
import 'katex/dist/katex.min.css';
import { useMemo } from 'react';

interface KatexFormulaProps {
  tex: string;
}

/** A formula typeset in display style; a TeX error is shown in place of the formula. */
export function KatexFormula({ tex }: KatexFormulaProps) {
  const html = useMemo(
    () => katex.renderToString(tex, { displayMode: true, throwOnError: false }),
    [tex],
  );
  return (
    <div
      data-testid="leakage-formula"
      className="overflow-x-auto text-sm"
      dangerouslySetInnerHTML={{ __html: html }}
    />
  );
}
