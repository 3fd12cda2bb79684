import { Eye, EyeOff, Image } from 'lucide-react';
import { referenceImageDisplayName } from '../../operations/reference-image/image-paths';
import { cn } from '../../lib/cn';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

/** The sidebar's entry of the reference image: selecting it hands the arrow keys to its nudge. */
export function ReferenceImageSection() {
  const image = useProjectStore((state) => state.project?.uiState.referenceImage ?? null);
  const selected = useEditorStore((state) => state.referenceImageSelected);
  if (!image) {
    return <p className="text-muted-foreground text-xs">No reference image in this project.</p>;
  }
  const Visibility = image.visible ? Eye : EyeOff;
  return (
    <button
      type="button"
      data-testid="reference-image-entry"
      aria-pressed={selected}
      onClick={() => {
        useEditorStore.getState().setReferenceImageSelected(true);
        document
          .querySelector<HTMLElement>('[data-vorelith-canvas]')
          ?.focus({ preventScroll: true });
      }}
      className={cn(
        'hover:bg-sidebar-accent -mx-1 flex h-7 w-[calc(100%+0.5rem)] items-center gap-2 rounded-md px-1 text-left text-xs',
        selected && 'bg-sidebar-accent font-medium',
      )}
    >
      <Image className="text-muted-foreground size-3.5 shrink-0" aria-hidden />
      <span className="min-w-0 flex-1 truncate">{referenceImageDisplayName(image)}</span>
      <Visibility
        className="text-muted-foreground size-3.5 shrink-0"
        aria-label={image.visible ? 'Visible' : 'Hidden'}
      />
    </button>
  );
}
