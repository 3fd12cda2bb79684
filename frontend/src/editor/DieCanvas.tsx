import {
  useEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type SyntheticEvent,
} from 'react';
import type { DieRegion, RegionMetrics } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { useMetrics } from '../stores/use-metrics';
import { CanvasContextMenu } from './CanvasContextMenu';
import { DisplayModeMenu } from './DisplayModeMenu';
import { createSpacePan } from './interaction/space-pan';
import { useReferenceImagePainter } from './reference-image/use-reference-image-painter';
import { watchReferenceImageHistory } from './reference-image/image-history-watch';
import { useCanvasInteraction } from './interaction/use-canvas-interaction';
import { useCanvasColors } from './render/use-canvas-colors';
import { useCanvasRedraw } from './use-canvas-redraw';
import { useDieViewFit } from './use-die-view-fit';
import { useElementSize } from './use-element-size';
import type { ScreenPoint } from './viewport/viewport';

interface DieCanvasProps {
  /** Receives the view's fit of the die while the view is mounted. */
  onFitRef: { current: (() => void) | null };
}

const noRegions: readonly DieRegion[] = [];
const noRegionMetrics: readonly RegionMetrics[] = [];

/** The central die view: the canvas, its pointer handling, its context menu and display-mode menu. */
export function DieCanvas({ onFitRef }: DieCanvasProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const regionCanvasRef = useRef<HTMLCanvasElement>(null);
  const gridCanvasRef = useRef<HTMLCanvasElement>(null);
  // The overlay canvas lies on top and takes the pointer.
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const cursorScreenRef = useRef<ScreenPoint | null>(null);
  const [spacePan] = useState(createSpacePan);

  const project = useProjectStore((state) => state.project);
  const camera = useEditorStore((state) => state.camera);
  const referenceImageDraft = useEditorStore((state) => state.referenceImageDraft);
  const size = useElementSize(containerRef);
  const { basePixelsPerMeter, fit } = useDieViewFit(size);
  const colors = useCanvasColors();
  const metrics = useMetrics();

  const drawReferenceImage = useReferenceImagePainter();
  useEffect(watchReferenceImageHistory, []);

  useEffect(() => {
    onFitRef.current = fit;
    return () => {
      if (onFitRef.current === fit) onFitRef.current = null;
    };
  }, [onFitRef, fit]);

  useCanvasRedraw({
    regionCanvasRef,
    gridCanvasRef,
    overlayCanvasRef: canvasRef,
    size,
    basePixelsPerMeter,
    colors,
    regionMetrics: metrics?.regions ?? noRegionMetrics,
    cursorScreenRef,
    drawReferenceImage,
  });

  const image = project?.uiState.referenceImage ?? null;
  const referenceImage = useMemo(
    () => (image && referenceImageDraft ? { ...image, ...referenceImageDraft } : image),
    [image, referenceImageDraft],
  );
  const handlers = useCanvasInteraction({
    canvasRef,
    viewport: { canvasWidth: size.width, canvasHeight: size.height, basePixelsPerMeter, camera },
    die: project?.die ?? null,
    grid: project?.grid ?? null,
    regions: project?.regions ?? noRegions,
    referenceImage,
  });

  // Space's release never arrives once the window has lost the focus.
  useEffect(() => {
    const endPan = () => spacePan.release();
    window.addEventListener('blur', endPan);
    return () => window.removeEventListener('blur', endPan);
  }, [spacePan]);

  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    canvas.addEventListener('wheel', handlers.handleWheel, { passive: false });
    return () => canvas.removeEventListener('wheel', handlers.handleWheel);
  }, [handlers]);

  const focusView = () => containerRef.current?.focus({ preventScroll: true });
  // Events of the menus' portals bubble here too, but they belong to the menus; so does the focus of
  // the display-mode button.
  const ownsTarget = (event: SyntheticEvent) =>
    event.target instanceof Node && event.currentTarget.contains(event.target);
  const focusUnlessMenu = (event: MouseEvent) => {
    if (!ownsTarget(event)) return;
    if (!(event.target instanceof Element && event.target.closest('button'))) focusView();
  };
  const recordCursor = (event: MouseEvent<HTMLCanvasElement>) => {
    const rect = event.currentTarget.getBoundingClientRect();
    cursorScreenRef.current = { x: event.clientX - rect.left, y: event.clientY - rect.top };
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (ownsTarget(event) && spacePan.keyDown(event)) event.preventDefault();
  };
  const onKeyUp = (event: KeyboardEvent) => {
    if (spacePan.keyUp(event)) event.preventDefault();
  };

  return (
    <div
      ref={containerRef}
      data-vorelith-canvas=""
      data-testid="die-canvas"
      tabIndex={-1}
      className="relative min-h-0 flex-1 overflow-hidden outline-none"
      onMouseDown={focusUnlessMenu}
      onKeyDown={onKeyDown}
      onKeyUp={onKeyUp}
      onBlur={(event) => {
        if (!(
          event.relatedTarget instanceof Node && event.currentTarget.contains(event.relatedTarget)
        ))
          spacePan.release();
      }}
    >
      <canvas
        ref={regionCanvasRef}
        data-testid="die-canvas-regions"
        className="pointer-events-none absolute top-0 left-0 block"
      />
      <canvas
        ref={gridCanvasRef}
        data-testid="die-canvas-grid"
        className="pointer-events-none absolute top-0 left-0 block"
      />
      <canvas
        ref={canvasRef}
        data-testid="die-canvas-overlay"
        className="absolute top-0 left-0 block"
        onMouseDown={(event) => {
          focusView();
          handlers.handleMouseDown(event);
        }}
        onMouseMove={(event) => {
          recordCursor(event);
          handlers.handleMouseMove(event);
        }}
        onMouseUp={handlers.handleMouseUp}
        onMouseLeave={handlers.handleMouseLeave}
        onDoubleClick={handlers.handleDoubleClick}
        onContextMenu={handlers.handleContextMenu}
      />
      <CanvasContextMenu />
      <DisplayModeMenu />
    </div>
  );
}
