// A stand-in 2-D context for renderer tests: it records every painting call with the style in force
// and the path it painted, since the test DOM has no real canvas.

export interface PathStep {
  op: 'moveTo' | 'lineTo' | 'arc' | 'rect' | 'closePath';
  args: number[];
}

export interface DrawStyle {
  fillStyle: string;
  strokeStyle: string;
  lineWidth: number;
  globalAlpha: number;
  lineDash: number[];
  font: string;
  textAlign: string;
  textBaseline: string;
  lineJoin: string;
  lineCap: string;
}

export interface DrawCall {
  op:
    'fill' | 'stroke' | 'clip' | 'fillRect' | 'strokeRect' | 'clearRect' | 'fillText' | 'drawImage';
  args: unknown[];
  style: DrawStyle;
  path: PathStep[];
}

const initialStyle: DrawStyle = {
  fillStyle: '#000000',
  strokeStyle: '#000000',
  lineWidth: 1,
  globalAlpha: 1,
  lineDash: [],
  font: '10px sans-serif',
  textAlign: 'start',
  textBaseline: 'alphabetic',
  lineJoin: 'miter',
  lineCap: 'butt',
};

/** A stand-in for `Path2D`: it keeps the steps added to it. */
export class RecordingPath {
  readonly steps: PathStep[] = [];

  moveTo(x: number, y: number) {
    this.steps.push({ op: 'moveTo', args: [x, y] });
  }
  lineTo(x: number, y: number) {
    this.steps.push({ op: 'lineTo', args: [x, y] });
  }
  arc(x: number, y: number, radius: number, start: number, end: number) {
    this.steps.push({ op: 'arc', args: [x, y, radius, start, end] });
  }
  rect(x: number, y: number, w: number, h: number) {
    this.steps.push({ op: 'rect', args: [x, y, w, h] });
  }
  closePath() {
    this.steps.push({ op: 'closePath', args: [] });
  }
}

export class RecordingContext {
  readonly calls: DrawCall[] = [];
  private style: DrawStyle = { ...initialStyle };
  private scaleX = 1;
  /** The translation in force, added to every point recorded. */
  private offset = [0, 0] as [number, number];
  private readonly saved: { style: DrawStyle; scaleX: number; offset: [number, number] }[] = [];
  private path: PathStep[] = [];

  get fillStyle() {
    return this.style.fillStyle;
  }
  set fillStyle(value: string) {
    this.style.fillStyle = value;
  }
  get strokeStyle() {
    return this.style.strokeStyle;
  }
  set strokeStyle(value: string) {
    this.style.strokeStyle = value;
  }
  get lineWidth() {
    return this.style.lineWidth;
  }
  set lineWidth(value: number) {
    this.style.lineWidth = value;
  }
  get globalAlpha() {
    return this.style.globalAlpha;
  }
  set globalAlpha(value: number) {
    this.style.globalAlpha = value;
  }
  get font() {
    return this.style.font;
  }
  set font(value: string) {
    this.style.font = value;
  }
  get textAlign() {
    return this.style.textAlign;
  }
  set textAlign(value: string) {
    this.style.textAlign = value;
  }
  get textBaseline() {
    return this.style.textBaseline;
  }
  set textBaseline(value: string) {
    this.style.textBaseline = value;
  }
  get lineJoin() {
    return this.style.lineJoin;
  }
  set lineJoin(value: string) {
    this.style.lineJoin = value;
  }
  get lineCap() {
    return this.style.lineCap;
  }
  set lineCap(value: string) {
    this.style.lineCap = value;
  }

  setLineDash(segments: number[]) {
    this.style.lineDash = [...segments];
  }
  getLineDash() {
    return [...this.style.lineDash];
  }
  save() {
    this.saved.push({
      style: { ...this.style, lineDash: [...this.style.lineDash] },
      scaleX: this.scaleX,
      offset: this.offset,
    });
  }
  restore() {
    const top = this.saved.pop();
    if (!top) return;
    this.style = top.style;
    this.scaleX = top.scaleX;
    this.offset = top.offset;
  }
  translate(x: number, y: number) {
    this.offset = [this.offset[0] + x, this.offset[1] + y];
  }
  setTransform(a: number) {
    this.scaleX = a;
  }
  getTransform() {
    return { a: this.scaleX };
  }
  /** 6 px a character; the ink reaches 1 px past the advance on each side and 14 px up. */
  measureText(text: string) {
    const width = text.length * 6;
    return {
      width,
      actualBoundingBoxLeft: width / 2 + 1,
      actualBoundingBoxRight: width / 2 + 1,
      actualBoundingBoxAscent: 14,
      actualBoundingBoxDescent: 3,
    };
  }

  beginPath() {
    this.path = [];
  }
  moveTo(x: number, y: number) {
    this.path.push({ op: 'moveTo', args: [x, y] });
  }
  lineTo(x: number, y: number) {
    this.path.push({ op: 'lineTo', args: [x, y] });
  }
  arc(x: number, y: number, radius: number, start: number, end: number) {
    this.path.push({ op: 'arc', args: [x, y, radius, start, end] });
  }
  rect(x: number, y: number, w: number, h: number) {
    this.path.push({ op: 'rect', args: [x, y, w, h] });
  }
  closePath() {
    this.path.push({ op: 'closePath', args: [] });
  }

  /** The steps moved by the translation, as the canvas paints them. */
  private moved(steps: readonly PathStep[]): PathStep[] {
    const [dx, dy] = this.offset;
    return steps.map(({ op, args }) => {
      const [x, y, ...rest] = args;
      return x === undefined || y === undefined
        ? { op, args }
        : { op, args: [x + dx, y + dy, ...rest] };
    });
  }

  fill(path?: RecordingPath) {
    this.record('fill', [], path);
  }
  stroke(path?: RecordingPath) {
    this.record('stroke', [], path);
  }
  clip(path?: RecordingPath) {
    this.record('clip', [], path);
  }
  fillRect(...args: number[]) {
    this.record('fillRect', args);
  }
  strokeRect(...args: number[]) {
    this.record('strokeRect', args);
  }
  clearRect(...args: number[]) {
    this.record('clearRect', args);
  }
  fillText(text: string, x: number, y: number) {
    this.record('fillText', [text, x, y]);
  }
  drawImage(...args: unknown[]) {
    this.record('drawImage', args);
  }

  /** Drops the state set so far, as giving the canvas a size does; the calls stay recorded. */
  reset() {
    this.style = { ...initialStyle };
    this.scaleX = 1;
    this.offset = [0, 0];
    this.saved.length = 0;
    this.path = [];
  }

  /** This object as the context the drawing functions take. */
  asContext(): CanvasRenderingContext2D {
    return this as unknown as CanvasRenderingContext2D;
  }

  private record(op: DrawCall['op'], args: unknown[], given?: RecordingPath) {
    const painted = op === 'fill' || op === 'stroke' || op === 'clip';
    this.calls.push({
      op,
      args,
      style: { ...this.style, lineDash: [...this.style.lineDash] },
      path: painted ? this.moved(given?.steps ?? this.path) : [],
    });
  }
}

/** The texts drawn, in order. */
export function drawnTexts(calls: readonly DrawCall[]): string[] {
  return calls.filter((call) => call.op === 'fillText').map((call) => call.args[0] as string);
}
