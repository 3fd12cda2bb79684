// Project files for end-to-end tests: regions built in code, saved through the back end and opened
// through File > Open.
import { sleep } from "./app.mjs";
import { dispatch } from "./dispatch.mjs";
import { chooseFileToOpen, chooseMenuItem } from "./page.mjs";

export const dieMm = 50;
const palette = [
  "#4285F4",
  "#EA4335",
  "#FBBC04",
  "#34A853",
  "#FF6D01",
  "#46BDC6",
];

// The outline of a square 5 mm wide whose lower-left corner is (x, y), in metres.
export const square = (x, y) => [
  { xM: x, yM: y },
  { xM: x + 0.005, yM: y },
  { xM: x + 0.005, yM: y + 0.005 },
  { xM: x, yM: y + 0.005 },
];

export function region(index, vertices, overrides = {}) {
  return {
    id: `00000000-0000-4000-8000-${String(index).padStart(12, "0")}`,
    name: `Region_${index + 1}`,
    polygon: { vertices },
    dynamicPowerW: 0.01 + (index % 7) * 0.001,
    deratingFactor: 1,
    leakageModelId: null,
    leakagePowerAtT0OverrideW: null,
    priority: index + 1,
    goalMode: "off",
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: palette[index % palette.length],
    renderMode: "filled",
    visible: true,
    locked: false,
    sourceCells: null,
    ...overrides,
  };
}

// The columns of tiles across the large power map's die.
export const tiledColumns = 100;
const rows = 50;
const sideSegments = 10;

// A large power map: 100 x 50 tiles of 40 vertices over a 50 mm die. Neighbours share their zigzag boundaries, so every
// inner edge is shared by two regions; the die's own edges stay straight.
export function tiledRegions() {
  const w = dieMm / 1000 / tiledColumns;
  const h = dieMm / 1000 / rows;
  const wiggle = (k, edge, inner, amplitude) =>
    edge || !inner ? 0 : k % 2 ? amplitude : -amplitude;
  // The boundary between columns c - 1 and c, from row r upward: its 9 inner points.
  const vertical = (c, r) =>
    Array.from({ length: sideSegments - 1 }, (_, i) => ({
      xM: c * w + wiggle(i + 1, c === 0 || c === tiledColumns, true, 0.05 * w),
      yM: r * h + ((i + 1) * h) / sideSegments,
    }));
  const horizontal = (c, r) =>
    Array.from({ length: sideSegments - 1 }, (_, i) => ({
      xM: c * w + ((i + 1) * w) / sideSegments,
      yM: r * h + wiggle(i + 1, r === 0 || r === rows, true, 0.05 * h),
    }));
  const regions = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < tiledColumns; c++) {
      const corner = (x, y) => ({ xM: x * w, yM: y * h });
      const vertices = [
        corner(c, r),
        ...horizontal(c, r),
        corner(c + 1, r),
        ...vertical(c + 1, r),
        corner(c + 1, r + 1),
        ...horizontal(c, r + 1).reverse(),
        corner(c, r + 1),
        ...vertical(c, r).reverse(),
      ];
      regions.push(region(regions.length, vertices));
    }
  }
  return regions;
}

export async function saveProject(path, name, regions, gridCount) {
  const base = await dispatch("vorelith_default_project", {});
  const grid = await dispatch("vorelith_compute_grid", {
    lengthXMm: dieMm,
    widthYMm: dieMm,
    longestEdgeCount: gridCount,
  });
  const project = {
    ...base,
    projectName: name,
    die: { ...base.die, lengthXM: dieMm / 1000, widthYM: dieMm / 1000 },
    grid,
    regions,
  };
  await dispatch("vorelith_save_project", { project, path });
}

// Polls the page until `probe` gives a true value; a large project takes long to read.
async function waitLong(app, probe, what, ...args) {
  const deadline = Date.now() + 150_000;
  while (Date.now() < deadline) {
    // While the page reads the project, the driver may fail to get an answer: ask again.
    const shown = await app.driver
      .executeScript(probe, ...args)
      .catch(() => false);
    if (shown) return;
    await sleep(500);
  }
  throw new Error(`${what} did not show`);
}

export async function openProject(app, path, regionCount) {
  await chooseMenuItem(app, "File", "file.open");
  await chooseFileToOpen(app, path);
  await waitLong(
    app,
    'return document.querySelector("[data-testid=status-regions]")?.textContent === arguments[0]',
    `a project of ${regionCount} regions`,
    `${regionCount} Regions`,
  );
  // The view fits the new project and paints it.
  await sleep(2000);
}
