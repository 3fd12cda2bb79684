import { useEffect, useMemo, useRef, useState } from 'react';
import { useTheme } from '../../ui/theme/use-theme';
import { backingStoreSize } from '../../editor/render/backing-store';
import { useElementSize } from '../../editor/use-element-size';
import { formatWatts } from '../../lib/number-format';
import type { LeakageEvalPoint } from '../../model/project';
import {
  chartHeightFor,
  chartScales,
  drawLeakageCurve,
  nearestSampleIndex,
  readoutPosition,
} from './leakage-chart';

interface LeakageCurveChartProps {
  samples: readonly LeakageEvalPoint[];
}

/** The model's leakage power over the preview temperatures, with a read-out of the sample under the pointer. */
export function LeakageCurveChart({ samples }: LeakageCurveChartProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const [hoverIndex, setHoverIndex] = useState<number | null>(null);
  const { theme } = useTheme();
  const size = useElementSize(containerRef);
  const width = Math.max(1, Math.floor(size.width));
  // The labels are measured before the chart's own canvas is there, for the plot's room.
  const measuring = useMemo(() => document.createElement('canvas').getContext('2d'), []);
  const scales = useMemo(
    () => (samples.length > 0 && measuring ? chartScales(width, samples, measuring) : null),
    [width, samples, measuring],
  );
  const hovered = hoverIndex === null ? undefined : samples[hoverIndex];

  useEffect(() => {
    const canvas = canvasRef.current;
    const ctx = canvas?.getContext('2d');
    if (!canvas || !ctx || !scales) return;
    const backing = backingStoreSize(scales.width, scales.height, window.devicePixelRatio);
    canvas.width = backing.width;
    canvas.height = backing.height;
    ctx.setTransform(backing.ratio, 0, 0, backing.ratio, 0, 0);
    const color = getComputedStyle(canvas).color;
    drawLeakageCurve(ctx, scales, samples, color, hovered ? hoverIndex : null);
  }, [scales, samples, hovered, hoverIndex, theme]);

  const readout =
    hovered && scales
      ? readoutPosition(scales.width, scales.x(hovered.tC), scales.y(hovered.pW))
      : null;
  // One container for both states, so the size observer keeps watching the same element.
  return (
    <div ref={containerRef} className="text-foreground relative w-full">
      {samples.length === 0 ? (
        <div
          data-testid="leakage-curve-empty"
          className="border-border text-muted-foreground flex aspect-[2/1] w-full items-center justify-center rounded-md border border-dashed text-xs"
        >
          No curve data
        </div>
      ) : (
        <canvas
          ref={canvasRef}
          data-testid="leakage-curve"
          className="block"
          style={{ width: `${width}px`, height: `${chartHeightFor(width)}px` }}
          onMouseMove={(event) => {
            if (!scales) return;
            const left = event.currentTarget.getBoundingClientRect().left;
            setHoverIndex(nearestSampleIndex(scales, samples, event.clientX - left));
          }}
          onMouseLeave={() => setHoverIndex(null)}
        />
      )}
      {hovered && readout && (
        <div
          data-testid="leakage-curve-readout"
          className="bg-popover text-popover-foreground border-border pointer-events-none absolute rounded border px-2 py-1 text-[11px] tabular-nums shadow"
          style={{ left: readout.left, top: readout.top }}
        >
          <div>{`${hovered.tC.toFixed(1)} °C`}</div>
          <div>{`${formatWatts(hovered.pW)} W`}</div>
          {hovered.extrapolated && <div className="text-muted-foreground">extrapolated</div>}
        </div>
      )}
    </div>
  );
}
