import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { paletteColor } from '../../lib/palettes';
import { useProjectStore } from '../../stores/project-store';
import {
  editor,
  installBackEnd,
  mm,
  openProject,
  regions,
  removeBackEnd,
} from '../../editor/interaction/interaction-fixtures';
import { testRegion } from '../../editor/render/scene-fixtures';
import { createRegionFromPolygon, invalidPolygonMessage } from './create-region-from-polygon';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const drawn = [mm(1, 1), mm(2, 1), mm(3, 1), mm(3, 3), mm(1, 3)];
const cleaned = [mm(1, 1), mm(3, 1), mm(3, 3), mm(1, 3)];
let backEnd = installBackEnd();

beforeEach(() => {
  backEnd = installBackEnd(() => cleaned);
  openProject(['a', 'b', 'c'].map((id) => testRegion({ id })));
  editor().setTool('polygon');
  editor().setDraftPolygon(drawn);
  editor().setPolygonPreviewPoint(mm(5, 5));
});

afterEach(removeBackEnd);

describe('createRegionFromPolygon', () => {
  it('appends the cleaned outline as the next numbered region and selects it', async () => {
    editor().setDiscretePalette('bold');
    await createRegionFromPolygon(drawn);
    expect(backEnd).toHaveBeenCalledWith('vorelith_simplify_polygon', { p: { vertices: drawn } });
    const created = regions()[3];
    expect(created).toEqual({
      id: expect.stringMatching(
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
      ),
      name: 'Region_4',
      polygon: { vertices: cleaned },
      dynamicPowerW: 0,
      deratingFactor: 1,
      leakageModelId: null,
      leakagePowerAtT0OverrideW: null,
      priority: 4,
      goalMode: 'off',
      averageTemperatureGoalK: null,
      maximumTemperatureGoalK: null,
      color: paletteColor('bold', 3),
      renderMode: 'filled',
      visible: true,
      locked: false,
      sourceCells: null,
    });
    expect([...editor().selectedRegionIds]).toEqual([created?.id]);
    expect([editor().draftPolygon, editor().polygonPreviewPoint]).toEqual([[], null]);
    expect(toast.success).toHaveBeenCalledWith('Region created');
  });

  it('refuses too few vertices without asking the back end', async () => {
    await createRegionFromPolygon(drawn.slice(0, 2));
    expect(toast.error).toHaveBeenCalledWith(invalidPolygonMessage);
    expect(backEnd).not.toHaveBeenCalled();
  });

  it('keeps the draft and commits nothing when the clean-up fails', async () => {
    backEnd.mockRejectedValueOnce({
      kind: 'geometry',
      message: 'Degenerate polygon: not enough vertices',
    });
    const before = useProjectStore.getState().project;
    await createRegionFromPolygon(drawn);
    expect(toast.error).toHaveBeenCalledWith('Degenerate polygon: not enough vertices');
    expect(useProjectStore.getState().project).toBe(before);
    expect(editor().draftPolygon).toEqual(drawn);
  });
});
