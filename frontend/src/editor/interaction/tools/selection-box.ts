import { useEditorStore } from '../../../stores/editor-store';
import { marqueeBox, regionHitByMarquee } from '../hit-tests';
import type { PointerInput } from '../interaction-scene';
import type { StartDrag } from './canvas-tool';

const editor = () => useEditorStore.getState();

/**
 * A selection box from the press: on the release the regions it catches join the selection when the
 * press held Ctrl or Meta, else they replace it, which the press has already cleared.
 */
export function startSelectionBox(press: PointerInput, start: StartDrag): void {
  const anchor = { x: press.x, y: press.y };
  const additive = press.ctrlKey || press.metaKey;
  const store = editor();
  if (!additive) {
    store.setSelectedRegionIds(new Set());
    store.setReferenceImageSelected(false);
  }
  store.setMarquee({ x: anchor.x, y: anchor.y, width: 0, height: 0, mode: 'window' });
  start({
    onPointerMove(input) {
      const now = editor();
      if (now.tool === 'select' && now.marquee) now.setMarquee(marqueeBox(anchor, input));
    },
    onPointerUp(scene) {
      const now = editor();
      const box = now.marquee;
      if (!box) return;
      if (now.tool === 'select') {
        const caught = scene.regions
          .filter((region) => regionHitByMarquee(scene.viewport, region, box))
          .map((region) => region.id);
        if (caught.length > 0) {
          now.setSelectedRegionIds(
            new Set(additive ? [...now.selectedRegionIds, ...caught] : caught),
          );
        }
      }
      // The box goes even when a tool key changed the tool during the drag.
      now.setMarquee(null);
    },
    onCancel() {
      editor().setMarquee(null);
    },
  });
}
