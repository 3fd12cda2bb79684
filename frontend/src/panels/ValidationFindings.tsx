import { CircleAlert, Info, TriangleAlert } from 'lucide-react';
import type { Severity, ValidationIssue } from '../model/project';
import { useAppViewStore } from '../stores/app-view-store';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';

const severityIcons: Record<Severity, { icon: typeof Info; label: string; className: string }> = {
  error: { icon: CircleAlert, label: 'Error', className: 'text-destructive' },
  warning: {
    icon: TriangleAlert,
    label: 'Warning',
    className: 'text-amber-600 dark:text-amber-500',
  },
  info: { icon: Info, label: 'Info', className: 'text-muted-foreground' },
};

/** What a click on the finding leads to: its region, else its model, else nothing. */
function findingTarget(issue: ValidationIssue): (() => void) | null {
  const project = useProjectStore.getState().project;
  const { regionId, modelId } = issue;
  if (regionId && project?.regions.some((region) => region.id === regionId)) {
    return () => useEditorStore.getState().setSelectedRegionIds(new Set([regionId]));
  }
  if (modelId && project?.leakageModels.some((model) => model.id === modelId)) {
    return () => useAppViewStore.getState().openLeakageModelDialog(modelId);
  }
  return null;
}

interface ValidationFindingsProps {
  issues: readonly ValidationIssue[];
  /** Called after a finding was followed. */
  onFollow: () => void;
}

/** The findings of the validation report, one row each; a row with a region or model follows it. */
export function ValidationFindings({ issues, onFollow }: ValidationFindingsProps) {
  if (issues.length === 0) {
    return <p className="text-muted-foreground px-2 py-1.5 text-xs">No findings</p>;
  }
  return (
    <ul className="flex flex-col" data-testid="validation-findings">
      {issues.map((issue, index) => {
        const { icon: Icon, label, className } = severityIcons[issue.severity];
        const follow = findingTarget(issue);
        const content = (
          <>
            <Icon className={`mt-0.5 size-3.5 shrink-0 ${className}`} aria-label={label} />
            <span className="min-w-0 flex-1 text-left break-words">{issue.message}</span>
          </>
        );
        return (
          <li key={`${issue.code}-${index}`}>
            {follow ? (
              <button
                type="button"
                className="hover:bg-accent hover:text-accent-foreground flex w-full items-start gap-2 rounded-sm px-2 py-1.5 text-xs"
                onClick={() => {
                  follow();
                  onFollow();
                }}
              >
                {content}
              </button>
            ) : (
              <div className="flex items-start gap-2 px-2 py-1.5 text-xs">{content}</div>
            )}
          </li>
        );
      })}
    </ul>
  );
}
