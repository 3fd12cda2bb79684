/** Loads a picture from a URL for drawing on a canvas. */
export function loadPicture(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const picture = new Image();
    // The asset scheme answers with CORS headers; without this the canvas would be tainted.
    picture.crossOrigin = 'anonymous';
    picture.onload = () => resolve(picture);
    picture.onerror = () => reject(new Error(`Could not load ${url}`));
    picture.src = url;
  });
}
