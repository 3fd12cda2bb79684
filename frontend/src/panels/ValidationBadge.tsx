import { CircleAlert, CircleCheck, TriangleAlert } from 'lucide-react';

interface ValidationBadgeProps {
  errorCount: number;
  warningCount: number;
}

/** The validation counts: "Valid" when there are neither errors nor warnings. */
export function ValidationBadge({ errorCount, warningCount }: ValidationBadgeProps) {
  if (errorCount === 0 && warningCount === 0) {
    return (
      <span className="flex items-center gap-1 text-green-600 dark:text-green-500">
        <CircleCheck className="size-3.5" aria-hidden />
        Valid
      </span>
    );
  }
  return (
    <span className="flex items-center gap-2">
      {errorCount > 0 && (
        <span className="text-destructive flex items-center gap-1" data-testid="error-count">
          <CircleAlert className="size-3.5" aria-label="Errors" />
          {errorCount}
        </span>
      )}
      {warningCount > 0 && (
        <span
          className="flex items-center gap-1 text-amber-600 dark:text-amber-500"
          data-testid="warning-count"
        >
          <TriangleAlert className="size-3.5" aria-label="Warnings" />
          {warningCount}
        </span>
      )}
    </span>
  );
}
