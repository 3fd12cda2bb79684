import type { ReactNode } from 'react';
import { fieldLabelClass } from '../ui/field-styles';

interface PropertyRowProps {
  label: ReactNode;
  labelTip?: string;
  htmlFor?: string;
  children: ReactNode;
}

/** One labelled row of the region properties. */
export function PropertyRow({ label, labelTip, htmlFor, children }: PropertyRowProps) {
  return (
    <div className="grid grid-cols-[7rem_1fr] items-center gap-2">
      <label
        htmlFor={htmlFor}
        title={labelTip}
        className={`${fieldLabelClass} flex items-center gap-1`}
      >
        {label}
      </label>
      <div className="flex min-w-0 items-center">{children}</div>
    </div>
  );
}
