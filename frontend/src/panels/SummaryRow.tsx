interface SummaryRowProps {
  label: string;
  value: string;
  /** The value's tooltip, such as why it shows a sign in place of digits. */
  tip?: string;
}

export function SummaryRow({ label, value, tip }: SummaryRowProps) {
  return (
    <div className="flex items-baseline justify-between gap-3 text-xs">
      <span className="text-muted-foreground">{label}</span>
      <span className="tabular-nums" title={tip}>
        {value}
      </span>
    </div>
  );
}
