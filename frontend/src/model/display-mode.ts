/** How the canvas colours and labels regions. */
export type DisplayMode = 'default' | 'wireframe' | 'power' | 'powerDensity' | 'leakageModel';
