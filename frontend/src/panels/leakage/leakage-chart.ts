import { formatWatts } from '../../lib/number-format';
import type { LeakageEvalPoint } from '../../model/project';

export const plotInsetXPx = 40;
export const plotInsetYPx = 28;
const topPowerFloorW = 1e-12;
const headroom = 1.1;
const labelFont = '10px Inter, system-ui, sans-serif';
/** Between a power label's right end and the plot. */
const powerLabelGapPx = 4;
/** Between a power label's left end and the canvas edge, room for a font that draws a little wider. */
const powerLabelMarginPx = 4;

/** What the chart measures its labels with. */
export type LabelMeasure = Pick<CanvasRenderingContext2D, 'font' | 'measureText'>;

export interface ChartScales {
  width: number;
  height: number;
  minC: number;
  maxC: number;
  topW: number;
  topLabel: string;
  /** The plot's left edge, far enough in for the power labels before it: the top one is the widest. */
  plotLeft: number;
  plotRight: number;
  x: (tC: number) => number;
  y: (pW: number) => number;
}

/** The chart's height for its width: half, rounded. */
export function chartHeightFor(width: number): number {
  return Math.round(width / 2);
}

export function chartScales(
  width: number,
  samples: readonly LeakageEvalPoint[],
  measure: LabelMeasure,
): ChartScales {
  const height = chartHeightFor(width);
  const temperatures = samples.map((sample) => sample.tC);
  const minC = Math.min(...temperatures);
  const maxC = Math.max(...temperatures);
  // The headroom above the largest double would overflow and flatten the curve: the top stays finite.
  const topW = Math.min(
    Number.MAX_VALUE,
    headroom * Math.max(topPowerFloorW, ...samples.map((sample) => sample.pW)),
  );
  const topLabel = `${formatWatts(topW)} W`;
  measure.font = labelFont;
  const labelWidth = measure.measureText(topLabel).width;
  const plotLeft = Math.max(
    plotInsetXPx,
    Math.ceil(labelWidth) + powerLabelGapPx + powerLabelMarginPx,
  );
  const plotRight = width - plotInsetXPx;
  const spanC = maxC - minC || 1;
  const plotWidth = plotRight - plotLeft;
  const plotHeight = height - 2 * plotInsetYPx;
  return {
    width,
    height,
    minC,
    maxC,
    topW,
    topLabel,
    plotLeft,
    plotRight,
    x: (tC) => plotLeft + ((tC - minC) / spanC) * plotWidth,
    y: (pW) => height - plotInsetYPx - (pW / topW) * plotHeight,
  };
}

/** The sample whose plotted x is nearest to `x`; the first one on a tie. */
export function nearestSampleIndex(
  scales: ChartScales,
  samples: readonly LeakageEvalPoint[],
  x: number,
): number {
  let best = 0;
  let bestDistance = Number.POSITIVE_INFINITY;
  samples.forEach((sample, index) => {
    const distance = Math.abs(scales.x(sample.tC) - x);
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

/** Draws the frame, the curve, the axis labels and the hovered sample in `color`. */
export function drawLeakageCurve(
  ctx: CanvasRenderingContext2D,
  scales: ChartScales,
  samples: readonly LeakageEvalPoint[],
  color: string,
  hoverIndex: number | null,
): void {
  const { width, height, plotLeft, plotRight } = scales;
  const bottom = height - plotInsetYPx;
  ctx.clearRect(0, 0, width, height);
  ctx.strokeStyle = color;
  ctx.fillStyle = color;

  ctx.globalAlpha = 0.2;
  ctx.lineWidth = 1;
  ctx.strokeRect(plotLeft, plotInsetYPx, plotRight - plotLeft, height - 2 * plotInsetYPx);

  ctx.globalAlpha = 1;
  ctx.lineWidth = 1.75;
  ctx.beginPath();
  samples.forEach((sample, index) => {
    const x = scales.x(sample.tC);
    const y = scales.y(sample.pW);
    if (index === 0) ctx.moveTo(x, y);
    else ctx.lineTo(x, y);
  });
  ctx.stroke();

  ctx.globalAlpha = 0.65;
  ctx.font = labelFont;
  ctx.textAlign = 'left';
  ctx.fillText(`${scales.minC.toFixed(0)}°C`, plotLeft, height - 8);
  ctx.textAlign = 'right';
  ctx.fillText(`${scales.maxC.toFixed(0)}°C`, plotRight, height - 8);
  ctx.fillText(scales.topLabel, plotLeft - powerLabelGapPx, 32);
  ctx.fillText('0', plotLeft - powerLabelGapPx, bottom);

  const hovered = hoverIndex === null ? undefined : samples[hoverIndex];
  if (hovered) {
    const x = scales.x(hovered.tC);
    const y = scales.y(hovered.pW);
    ctx.globalAlpha = 0.25;
    ctx.lineWidth = 1;
    ctx.setLineDash([3, 3]);
    ctx.beginPath();
    ctx.moveTo(x, plotInsetYPx);
    ctx.lineTo(x, bottom);
    ctx.moveTo(plotLeft, y);
    ctx.lineTo(plotRight, y);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.globalAlpha = 1;
    ctx.beginPath();
    ctx.arc(x, y, 3.5, 0, 2 * Math.PI);
    ctx.fill();
  }
  ctx.globalAlpha = 1;
}

/** Where the hover read-out box sits for a sample plotted at (x, y). */
export function readoutPosition(
  width: number,
  x: number,
  y: number,
): { left: number; top: number } {
  return { left: Math.min(x + 10, width - 120), top: Math.max(y - 36, 4) };
}
