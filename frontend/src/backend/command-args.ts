import type { LeakageModel, VorelithProject } from '../model/project';

export function computeGridArgs(lengthXMm: number, widthYMm: number, longestEdgeCount: number) {
  return { lengthXMm, widthYMm, longestEdgeCount };
}

export function metricsArgs(project: VorelithProject, previewTemperatureC: number) {
  return { project, previewTemperatureC };
}

export function evalLeakageArgs(model: LeakageModel, temperaturesC: number[]) {
  return { model, temperaturesC };
}
