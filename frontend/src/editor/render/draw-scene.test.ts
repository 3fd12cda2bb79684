import { describe, expect, it, vi } from 'vitest';
import type { ReferenceImage } from '../../model/project';
import { drawScene } from './draw-scene';
import { RecordingContext, type DrawCall } from './recording-context';
import type { ReferenceImagePainter, Scene } from './scene';
import { mmRect, testColors, testRegion, testScene } from './scene-fixtures';

const image: ReferenceImage = {
  sourcePath: '/tmp/floorplan.png',
  fileName: 'floorplan.png',
  originXM: 0,
  originYM: 0,
  widthM: 0.01,
  heightM: 0.01,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
};

const paintImage: ReferenceImagePainter = (ctx) => ctx.fillText('reference image', 0, 0);

/** Names the layer each painting call belongs to, by what only that layer paints. */
function layerOf(call: DrawCall): string {
  const { op, style } = call;
  if (op === 'clearRect') return 'clear';
  if (op === 'fillText' && call.args[0] === 'reference image') return 'image';
  if (op === 'fillText' && (call.args[0] === 'X' || call.args[0] === 'Y')) return 'axes';
  if (style.lineDash.join() === '3,3') return 'crosshair';
  if (style.globalAlpha === 0.96) return 'rulers';
  if (
    op === 'strokeRect' &&
    style.lineWidth === 1.5 &&
    style.strokeStyle === testColors.foreground
  ) {
    return 'die outline';
  }
  if (style.globalAlpha === 0.32) return 'grid lines';
  if (op === 'fill' && style.globalAlpha === 0.25) return 'cells';
  if (op === 'fillRect' && style.fillStyle === testColors.background) return 'background';
  if (op === 'fillRect' && style.globalAlpha === 0.12 && call.args[0] === 70) return 'marquee';
  if (op === 'stroke' && style.lineDash.join() === '6,4') return 'polygon draft';
  if (op === 'fillRect' && style.globalAlpha === 0.12) return 'rectangle draft';
  if (op === 'fill' && style.fillStyle === '#4285F4') return 'regions';
  if (op === 'stroke' && style.lineWidth === 1.5 && style.strokeStyle === testColors.primary) {
    return 'vertex handles';
  }
  return 'other';
}

function layers(scene: Scene, painter = paintImage): string[] {
  const recorder = new RecordingContext();
  drawScene(recorder.asContext(), scene, testColors, 100, 100, painter);
  const names = recorder.calls.map(layerOf).filter((name) => name !== 'other');
  return names.filter((name, index) => name !== names[index - 1]);
}

const region = testRegion({ id: 'a', polygon: { vertices: mmRect(1, 1, 6, 6) } });
const everything = testScene({
  regions: [region],
  selectedRegionIds: new Set(['a']),
  referenceImage: image,
  showGrid: true,
  showAxes: true,
  showRulers: true,
  selectedCells: new Set(['0,0']),
  editingVertices: region.polygon.vertices,
  marquee: { x: 70, y: 70, width: 10, height: 10, mode: 'window' },
  cursorScreen: { x: 50, y: 50 },
});

describe('drawScene layer order', () => {
  it('draws the image below the regions and the overlays on top', () => {
    expect(layers({ ...everything, tool: 'polygon', draftPolygon: mmRect(2, 2, 3, 3) })).toEqual([
      'clear',
      'background',
      'image',
      'regions',
      'die outline',
      'grid lines',
      'cells',
      'polygon draft',
      'vertex handles',
      'marquee',
      'axes',
      'crosshair',
      'rulers',
    ]);
  });

  it('draws an image laid on top after the regions and before the grid', () => {
    const onTop = { ...everything, referenceImage: { ...image, layerOnTop: true } };
    expect(layers(onTop).slice(0, 6)).toEqual([
      'clear',
      'background',
      'regions',
      'image',
      'die outline',
      'grid lines',
    ]);
  });

  it('hands the painter the viewport, the image and its selection', () => {
    const painter = vi.fn<ReferenceImagePainter>();
    layers({ ...everything, referenceImageSelected: true }, painter);
    expect(painter).toHaveBeenCalledTimes(1);
    expect(painter.mock.calls[0]?.slice(1)).toEqual([everything.viewport, image, true]);
  });
});

describe('drawScene drafts by tool', () => {
  const drafts = testScene({
    draftPolygon: mmRect(2, 2, 3, 3),
    draftRectCorner: { xM: 0.001, yM: 0.001 },
    draftRectPreview: { xM: 0.004, yM: 0.003 },
  });

  it.each([
    ['select', []],
    ['polygon', ['polygon draft']],
    ['rectangle', ['rectangle draft']],
  ] as const)('the %s tool shows %j', (tool, expected) => {
    const shown = layers({ ...drafts, tool }).filter((name) => name.endsWith('draft'));
    expect(shown).toEqual(expected);
  });

  it('shows no rectangle draft until both corners are set', () => {
    const shown = layers({ ...drafts, tool: 'rectangle', draftRectPreview: null });
    expect(shown).not.toContain('rectangle draft');
  });

  it('draws no image, grid lines or guides that are switched off', () => {
    expect(layers(testScene())).toEqual(['clear', 'background', 'die outline']);
  });
});
