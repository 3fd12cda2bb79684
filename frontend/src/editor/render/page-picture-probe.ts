import { useProjectStore } from '../../stores/project-store';
import { encodeCanvasPng, renderDieRegionsImage } from './die-regions-image';
import { editorPictureSettings } from './export-die-regions-image';

declare global {
  interface Window {
    /** The die-regions picture of the open project drawn on the page's thread, as a data URL. */
    __vorelithPagePicture?: () => Promise<string>;
  }
}

function dataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('Failed to read the picture'));
    reader.readAsDataURL(blob);
  });
}

/**
 * Under WebDriver automation only, lets the end-to-end tests compare the exported picture, drawn in a
 * worker, with the same picture drawn on the page's own thread.
 */
export function exposePagePictureToAutomation(): void {
  if (!navigator.webdriver) return;
  window.__vorelithPagePicture = async () => {
    const project = useProjectStore.getState().project;
    if (!project) throw new Error('No project is open');
    return dataUrl(
      await encodeCanvasPng(await renderDieRegionsImage(editorPictureSettings(), project)),
    );
  };
}
