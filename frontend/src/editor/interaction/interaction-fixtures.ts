// The die of the renderer fixtures (10 mm, 1 mm cells, 10 px per millimetre) as the pointer sees it,
// with a stand-in back end that cleans outlines.
import { vi } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import type { DieRegion, Point2D } from '../../model/project';
import type { ShellBridge } from '../../shell/bridge';
import { initialEditorFields, useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { testDie, testGrid, testViewport } from '../render/scene-fixtures';
import { worldToScreen, type ScreenPoint } from '../viewport/viewport';
import type { InteractionScene, PointerInput } from './interaction-scene';

/** Drops repeated consecutive vertices, as the back end's clean-up does among other things. */
function withoutRepeats(vertices: Point2D[]): Point2D[] {
  return vertices.filter((vertex, i) => {
    const previous = vertices[(i + vertices.length - 1) % vertices.length] as Point2D;
    return vertices.length === 1 || vertex.xM !== previous.xM || vertex.yM !== previous.yM;
  });
}

/** Installs a desktop bridge whose simplify command answers with `clean` of the vertices. */
export function installBackEnd(clean: (vertices: Point2D[]) => Point2D[] = withoutRepeats) {
  const invoke = vi.fn(async (command: string, args: object) => {
    if (command !== 'vorelith_simplify_polygon') throw new Error(`unexpected ${command}`);
    const { p } = args as { p: { vertices: Point2D[] } };
    return { vertices: clean(p.vertices) };
  });
  window.__VORELITH_SHELL__ = true;
  window.__vorelith = {
    invoke,
    invokeJson: (command: string, argsJson: string) =>
      invoke(command, JSON.parse(argsJson) as object),
  } as unknown as ShellBridge;
  return invoke;
}

export function removeBackEnd() {
  delete window.__VORELITH_SHELL__;
  delete window.__vorelith;
}

export function openProject(regions: DieRegion[] = []) {
  useEditorStore.setState(initialEditorFields());
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    die: testDie,
    grid: testGrid,
    regions,
  });
}

export const editor = () => useEditorStore.getState();
export const regions = () => useProjectStore.getState().project?.regions ?? [];
export const region = (id: string) => regions().find((r) => r.id === id);

/** The scene as the view hands it over when an event arrives: the current camera and regions. */
export function sceneNow(): InteractionScene {
  return {
    viewport: { ...testViewport, camera: editor().camera },
    die: testDie,
    grid: testGrid,
    regions: regions(),
    referenceImage: useProjectStore.getState().project?.uiState.referenceImage ?? null,
  };
}

/** The pointer over the die point (x, y) in millimetres, with the left button unless told. */
export function at(xMm: number, yMm: number, overrides: Partial<PointerInput> = {}): PointerInput {
  return pointerAt(worldToScreen(sceneNow().viewport, xMm / 1000, yMm / 1000), overrides);
}

/** The pointer at a screen position of the canvas; the canvas sits at (200, 50) in the window. */
export function pointerAt(
  screen: ScreenPoint,
  overrides: Partial<PointerInput> = {},
): PointerInput {
  return {
    ...screen,
    clientX: screen.x + 200,
    clientY: screen.y + 50,
    button: 0,
    shiftKey: false,
    ctrlKey: false,
    metaKey: false,
    ...overrides,
  };
}

export function mm(xMm: number, yMm: number): Point2D {
  return { xM: xMm / 1000, yM: yMm / 1000 };
}

/** Every coordinate in millimetres, rounded to whole micrometres so that snapped points compare exactly. */
export function roundedMm(points: readonly Point2D[]): [number, number][] {
  // Adding 0 turns a negative zero into zero.
  const round = (m: number) => Math.round(m * 1e6) / 1e3 + 0;
  return points.map(({ xM, yM }) => [round(xM), round(yM)]);
}
