import { beforeEach, describe, expect, it } from 'vitest';
import type { ReferenceImage } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { createCanvasInteraction } from '../interaction/canvas-interaction';
import { at, editor, openProject, sceneNow } from '../interaction/interaction-fixtures';
import { createReferenceImagePointer } from './reference-image-pointer';

const image: ReferenceImage = {
  sourcePath: '/p/die.png',
  fileName: 'die.png',
  originXM: 0.002,
  originYM: 0.003,
  widthM: 0.006,
  heightM: 0.004,
  opacity: 0.45,
  visible: true,
  locked: false,
  layerOnTop: false,
};

function withImage(overrides: Partial<ReferenceImage> = {}) {
  openProject();
  useProjectStore.getState().commit('import-reference-image', (draft) => {
    draft.uiState.referenceImage = { ...image, ...overrides };
    return draft;
  });
  useProjectStore.setState({ past: [], lastCommitLabel: null });
}

const placed = () => useProjectStore.getState().project?.uiState.referenceImage;
const mmOf = (m: number | undefined) => Math.round((m ?? Number.NaN) * 1e7) / 1e4;
const box = (
  value: { originXM: number; originYM: number; widthM: number; heightM: number } | null | undefined,
) => value && [mmOf(value.originXM), mmOf(value.originYM), mmOf(value.widthM), mmOf(value.heightM)];

async function dragImage(from: [number, number], to: [number, number], shiftKey = false) {
  const interaction = createCanvasInteraction(createReferenceImagePointer());
  await interaction.mouseDown(at(...from), sceneNow());
  interaction.mouseMove(at(...to, { shiftKey }), sceneNow());
  const draft = editor().referenceImageDraft;
  await interaction.mouseUp(sceneNow());
  return draft;
}

beforeEach(() => withImage());

describe('the reference image under the select tool', () => {
  it('moves with the pointer as a draft and commits one step on release', async () => {
    const draft = await dragImage([5, 5], [6, 4.5]);
    expect(box(draft)).toEqual([3, 2.5, 6, 4]);
    expect(box(placed())).toEqual([3, 2.5, 6, 4]);
    expect(editor().referenceImageSelected).toBe(true);
    expect(editor().referenceImageDraft).toBeNull();
    expect(useProjectStore.getState().past).toHaveLength(1);
    expect(useProjectStore.getState().lastCommitLabel).toBe('reference-image');
  });

  it.each<[string, [number, number], [number, number], boolean, number[]]>([
    ['the e handle resizes freely', [8, 5], [9, 1], false, [2, 3, 7, 4]],
    [
      'the se corner with Shift keeps the ratio and the nw corner',
      [8, 3],
      [11, 2.5],
      true,
      [2, 1, 9, 6],
    ],
  ])('%s', async (_, from, to, shiftKey, expected) => {
    await dragImage(from, to, shiftKey);
    expect(box(placed())).toEqual(expected);
  });

  it('selects a locked image without moving or resizing it', async () => {
    withImage({ locked: true });
    await dragImage([5, 5], [7, 7]);
    await dragImage([8, 5], [9, 5]);
    expect(editor().referenceImageSelected).toBe(true);
    expect(box(placed())).toEqual([2, 3, 6, 4]);
    expect(useProjectStore.getState().past).toHaveLength(0);
  });

  it('lets a press through a hidden image', async () => {
    withImage({ visible: false });
    await dragImage([5, 5], [6, 6]);
    expect(editor().referenceImageSelected).toBe(false);
    expect(box(placed())).toEqual([2, 3, 6, 4]);
  });

  it('drops the draft of a cancelled drag: the image stays put and nothing is committed', async () => {
    const interaction = createCanvasInteraction(createReferenceImagePointer());
    await interaction.mouseDown(at(5, 5), sceneNow());
    interaction.mouseMove(at(6, 4.5), sceneNow());
    expect(interaction.cancelDrag()).toBe(true);
    expect(editor().referenceImageDraft).toBeNull();
    interaction.mouseMove(at(7, 4), sceneNow());
    await interaction.mouseUp(sceneNow());
    expect(box(placed())).toEqual([2, 3, 6, 4]);
    expect(useProjectStore.getState().past).toHaveLength(0);
  });
});
