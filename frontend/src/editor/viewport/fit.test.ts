import { describe, expect, it } from 'vitest';
import { fitScale, fitViewToDie } from './fit';
import { worldToScreen } from './viewport';

describe('fitScale', () => {
  it('takes the tighter of the two axes with the default 5 % margin', () => {
    expect(fitScale(0.02, 0.01, 2400, 1200)).toBeCloseTo(2400 / (0.02 * 1.05), 9);
    expect(fitScale(0.01, 0.02, 2400, 1200)).toBeCloseTo(1200 / (0.02 * 1.05), 9);
  });
});

describe('fitViewToDie', () => {
  it('scales a 42.5 mm die into 1000 x 500 with 15 % margin and centres it', () => {
    const fit = fitViewToDie(0.0425, 0.0425, 0, 0, 1000, 500);
    expect(fit.basePixelsPerMeter).toBeCloseTo(500 / (0.0425 * 1.15), 9);
    expect(fit.camera.zoom).toBe(1);
    const view = { canvasWidth: 1000, canvasHeight: 500, ...fit };
    const centre = worldToScreen(view, 0.02125, 0.02125);
    expect(centre.x).toBeCloseTo(500, 9);
    expect(centre.y).toBeCloseTo(250, 9);
  });

  it('centres a die away from the origin', () => {
    const fit = fitViewToDie(0.01, 0.02, 0.005, -0.01, 600, 600, 0.05);
    const view = { canvasWidth: 600, canvasHeight: 600, ...fit };
    const centre = worldToScreen(view, 0.01, 0);
    expect(centre.x).toBeCloseTo(300, 9);
    expect(centre.y).toBeCloseTo(300, 9);
  });

  it('keeps the default scale for a die without extent', () => {
    const fit = fitViewToDie(0, 0, 0.001, 0.002, 800, 600);
    expect(fit.basePixelsPerMeter).toBe(1000);
    expect(fit.camera.x).toBeCloseTo(0.001 - 0.4, 12);
    expect(fit.camera.y).toBeCloseTo(0.002 - 0.3, 12);
  });
});
