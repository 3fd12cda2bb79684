import { Component, type ErrorInfo, type ReactNode } from 'react';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { Button } from '../ui/Button';

interface BoundaryProps {
  area: string;
  dialog: boolean;
  /** A failed area is drawn again when this changes: the document or the open dialog. */
  resetKey: readonly unknown[];
  onDismiss: () => void;
  children: ReactNode;
}

interface BoundaryState {
  failure: unknown;
  failed: boolean;
}

function failureMessage(failure: unknown): string {
  if (failure instanceof Error && failure.message) return failure.message;
  return String(failure);
}

/** What the user sees in place of a failed area: what failed, and that the project is kept. */
function FailureNotice({
  area,
  dialog,
  failure,
  onDismiss,
}: {
  area: string;
  dialog: boolean;
  failure: unknown;
  onDismiss: () => void;
}) {
  return (
    <div
      role="alert"
      data-testid="failure-notice"
      className={
        dialog
          ? 'bg-popover text-popover-foreground border-border fixed top-1/2 left-1/2 z-50 flex w-96 max-w-[calc(100vw-2rem)] -translate-x-1/2 -translate-y-1/2 flex-col gap-2 rounded-lg border p-4 text-sm shadow-lg'
          : 'flex flex-col gap-2 p-3 text-xs'
      }
    >
      <p className="text-destructive font-medium">{`${area} failed`}</p>
      <p className="text-muted-foreground break-words select-text">{failureMessage(failure)}</p>
      <p>The project is kept: Save and Save As still work.</p>
      <Button variant="outline" className="self-start" onClick={onDismiss}>
        {dialog ? 'Close' : 'Try again'}
      </Button>
    </div>
  );
}

class Boundary extends Component<BoundaryProps, BoundaryState> {
  override state: BoundaryState = { failure: null, failed: false };

  static getDerivedStateFromError(failure: unknown): BoundaryState {
    return { failure, failed: true };
  }

  override componentDidCatch(failure: unknown, info: ErrorInfo) {
    console.error(`[page] ${this.props.area} failed:`, failure, info.componentStack);
  }

  override componentDidUpdate(previous: BoundaryProps) {
    const changed = previous.resetKey.some((key, index) => key !== this.props.resetKey[index]);
    if (this.state.failed && changed) this.setState({ failure: null, failed: false });
  }

  private dismiss = () => {
    this.props.onDismiss();
    this.setState({ failure: null, failed: false });
  };

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <FailureNotice
        area={this.props.area}
        dialog={this.props.dialog}
        failure={this.state.failure}
        onDismiss={this.dismiss}
      />
    );
  }
}

interface FailureBoundaryProps {
  /** The area as the notice names it: "The properties panel". */
  area: string;
  /** A dialog's notice floats over the page, and closing it closes the dialog. */
  dialog?: boolean;
  children: ReactNode;
}

/**
 * Keeps a failure in one area of the page from taking down the rest: the area shows what failed in its
 * place, while the document, the other areas, the menus, the keys and the close question go on. The area
 * is tried again on the next change of the document or of the open dialog, or from the notice's button.
 */
export function FailureBoundary({ area, dialog = false, children }: FailureBoundaryProps) {
  const project = useProjectStore((state) => state.project);
  const activeDialog = useAppViewStore((state) => state.activeDialog);
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  return (
    <Boundary
      area={area}
      dialog={dialog}
      resetKey={[project, activeDialog]}
      onDismiss={dialog ? closeDialog : () => undefined}
    >
      {children}
    </Boundary>
  );
}
