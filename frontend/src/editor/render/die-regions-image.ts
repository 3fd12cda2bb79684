import type { DiscretePaletteKey, SequentialPaletteKey } from '../../lib/palettes';
import { applyPowerPreviewFactor } from '../../lib/power-preview';
import type { DisplayMode } from '../../model/display-mode';
import type { RegionMetrics, VorelithProject } from '../../model/project';
import { isDesktopApp } from '../../shell';
import { requestMetrics } from '../../stores/metrics-requests';
import { fitViewToDie, pictureFitMargin } from '../viewport/fit';
import { readCanvasColors } from './canvas-colors';
import {
  drawDieRegionsPicture,
  pictureCanvasSize,
  noCanvasMessage,
  noPngMessage,
  type DieRegionsPicture,
} from './die-regions-picture';

const pictureLayoutSidePx = 2400;

export interface DieRegionsImageSettings {
  displayMode: DisplayMode;
  showLabels: boolean;
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
  previewTemperatureC: number;
  powerPreviewFactor?: number;
}

/** The picture's layout size: 2400 on the die's longer side, the other side by the die's ratio. */
export function exportImageSize(
  lengthXM: number,
  widthYM: number,
): { width: number; height: number } {
  if (!(lengthXM > 0) || !(widthYM > 0)) {
    return { width: pictureLayoutSidePx, height: pictureLayoutSidePx };
  }
  const ratio = lengthXM / widthYM;
  return ratio >= 1
    ? {
        width: pictureLayoutSidePx,
        height: Math.max(1, Math.floor(pictureLayoutSidePx / ratio + 0.5)),
      }
    : {
        width: Math.max(1, Math.floor(pictureLayoutSidePx * ratio + 0.5)),
        height: pictureLayoutSidePx,
      };
}

/**
 * The metrics at the preview temperature with the preview factor applied: the views' answer when it
 * is about this project, which spares the back end working them out again while the picture is made.
 * Without the desktop shell there is no back end to ask, and the picture is drawn without metrics, as
 * the die view is.
 */
async function pictureMetrics(
  project: VorelithProject,
  settings: DieRegionsImageSettings,
): Promise<RegionMetrics[]> {
  if (!isDesktopApp()) return [];
  const metrics = await requestMetrics(project, settings.previewTemperatureC);
  return applyPowerPreviewFactor(metrics, settings.powerPreviewFactor ?? 1).regions;
}

/** The picture's settings with fresh metrics, the die fitted into its layout and the theme's colours. */
export async function dieRegionsPicture(
  settings: DieRegionsImageSettings,
  project: VorelithProject,
): Promise<DieRegionsPicture> {
  const { die } = project;
  const { width, height } = exportImageSize(die.lengthXM, die.widthYM);
  const regionMetrics = await pictureMetrics(project, settings);
  const fit = fitViewToDie(
    die.lengthXM,
    die.widthYM,
    die.originXM,
    die.originYM,
    width,
    height,
    pictureFitMargin,
  );
  return {
    width,
    height,
    viewport: { canvasWidth: width, canvasHeight: height, ...fit },
    colors: readCanvasColors(document.documentElement.classList.contains('dark')),
    options: {
      showLabels: settings.showLabels,
      displayMode: settings.displayMode,
      regionMetrics,
      leakageModels: project.leakageModels,
      discretePalette: settings.discretePalette,
      sequentialPalette: settings.sequentialPalette,
    },
  };
}

/** Draws the picture on an off-screen canvas of the page, on the page's own thread. */
export function drawPictureOnPage(
  picture: DieRegionsPicture,
  project: VorelithProject,
): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  Object.assign(canvas, pictureCanvasSize(picture));
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error(noCanvasMessage);
  drawDieRegionsPicture(ctx, picture, project);
  return canvas;
}

/** Draws the die-regions picture on an off-screen canvas of the page. */
export async function renderDieRegionsImage(
  settings: DieRegionsImageSettings,
  project: VorelithProject,
): Promise<HTMLCanvasElement> {
  return drawPictureOnPage(await dieRegionsPicture(settings, project), project);
}

/** The canvas as a PNG file. */
export function encodeCanvasPng(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => {
      if (blob && blob.size > 0) resolve(blob);
      else reject(new Error(noPngMessage));
    }, 'image/png');
  });
}
