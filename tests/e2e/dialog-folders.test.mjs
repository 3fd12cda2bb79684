// Where the native file dialogs start on the real program: every save and export dialog in the project
// file's folder, a never-saved project's in the folder last saved or exported to, else in the home folder,
// and Open in the folder of the most recent project. Each dialog is accepted by keyboard as it opens, so
// the file lands in the folder it started in. A chosen path that is not valid UTF-8 is refused.
import assert from 'node:assert/strict';
import { access, mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { By } from 'selenium-webdriver';

import { makeHome, startApp } from './support/app.mjs';
import { dispatch } from './support/dispatch.mjs';
import {
  answerNativeDialog,
  chooseFileToOpen,
  chooseMenuItem,
  dismissToasts,
  waitForProject,
  waitForTitle,
  waitForToast,
  waitInPage,
} from './support/page.mjs';
import { region, square } from './support/projects.mjs';

const exists = (path) =>
  access(path).then(
    () => true,
    () => false,
  );

// A saved project with one region and one leakage model, so that every export may run.
async function saveChip(path) {
  const base = await dispatch('vorelith_default_project', {});
  const model = {
    type: 'analytical',
    id: '00000000-0000-4000-8000-0000000000aa',
    name: 'Core leakage',
    referenceTemperatureK: 358.15,
    referencePowerW: 0.4,
    exponentN: 1,
    gammaPerK: 0.01,
    criticalTemperatureK: 423.15,
  };
  const project = {
    ...base,
    projectName: 'Chip',
    leakageModels: [model],
    regions: [region(0, square(0.005, 0.005))],
  };
  await dispatch('vorelith_save_project', { project, path });
}

// Accepts the save dialog that opens next as it starts: its folder and its proposed name.
const acceptSaveDialog = (app, keys = []) =>
  answerNativeDialog(app, 'Save File', [...keys, 'Return']);

async function clickIn(app, testId, label) {
  const dialog = await waitInPage(
    app,
    `return document.querySelector('[data-testid=${testId}]')`,
    `the ${testId}`,
  );
  for (const button of await dialog.findElements(By.css('button')))
    if ((await button.getText()) === label) return button.click();
  throw new Error(`no button "${label}" in ${testId}`);
}

async function waitForFile(path) {
  const deadline = Date.now() + 15_000;
  while (Date.now() < deadline) {
    if (await exists(path)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${path} was not written`);
}

describe('the file dialogs start where the work is', () => {
  it('in the project file folder for Save As and the four exports, and Open in the recent project folder', async () => {
    const home = await makeHome();
    const folder = join(home, 'projects', 'chips');
    await mkdir(folder, { recursive: true });
    await saveChip(join(folder, 'chip.vorelith.json'));
    await saveChip(join(folder, 'other.vorelith.json'));

    const app = await startApp({ home });
    try {
      await waitForProject(app);
      await chooseMenuItem(app, 'File', 'file.open');
      await chooseFileToOpen(app, join(folder, 'chip.vorelith.json'));
      await waitForToast(app, 'Project opened');

      // Save As proposes no name: the one typed lands in the project's folder.
      await chooseMenuItem(app, 'File', 'file.saveAs');
      await acceptSaveDialog(app, [{ type: 'copy' }]);
      await waitForFile(join(folder, 'copy.vorelith.json'));
      await waitForToast(app, 'Project saved');

      await dismissToasts(app);
      await chooseMenuItem(app, 'File', 'file.exportCsv');
      await clickIn(app, 'export-csv-dialog', 'Export');
      await acceptSaveDialog(app);
      await waitForFile(join(folder, 'Chip.csv'));

      await chooseMenuItem(app, 'File', 'file.exportEcxml');
      await acceptSaveDialog(app);
      await waitForFile(join(folder, 'Chip.ecxml'));

      await chooseMenuItem(app, 'File', 'file.exportLeakageXml');
      await acceptSaveDialog(app);
      await waitForFile(join(folder, 'Chip-leakage-models.xml'));

      await chooseMenuItem(app, 'File', 'file.exportDieImage');
      await acceptSaveDialog(app);
      await waitForFile(join(folder, 'Chip_regions.png'));

      // Open starts in the folder of the most recent project (the copy just saved): a bare name is enough.
      await dismissToasts(app);
      await chooseMenuItem(app, 'File', 'file.open');
      await chooseFileToOpen(app, 'other.vorelith.json');
      await waitForToast(app, 'Project opened');
      await waitForTitle(app, 'Vorelith — Chip');
      assert.equal(
        await app.driver.executeScript(
          "return JSON.parse(localStorage.getItem('vorelith:recent-files'))[0]",
        ),
        join(folder, 'other.vorelith.json'),
      );

      // A project never saved starts in the folder last saved or exported to.
      await chooseMenuItem(app, 'File', 'file.new');
      await clickIn(app, 'new-project-dialog', 'Create');
      await waitForTitle(app, 'Vorelith — Untitled');
      await chooseMenuItem(app, 'File', 'file.exportDieImage');
      await acceptSaveDialog(app);
      await waitForFile(join(folder, 'Untitled_regions.png'));
    } finally {
      await app.stop();
    }
  });

  it('in the home folder on a first start, never the start folder, and refuses a path that is not UTF-8', async () => {
    const home = await makeHome();
    // A folder named in Latin-1, as one copied from an older system: its bytes are not UTF-8.
    const latin1Folder = Buffer.concat([
      Buffer.from(`${home}/Gr`),
      Buffer.from([0xfc, 0xdf]),
      Buffer.from('e'),
    ]);
    await mkdir(latin1Folder);
    await writeFile(Buffer.concat([latin1Folder, Buffer.from('/chip.vorelith.json')]), '{}');
    // GTK reads what is typed into the dialog as Latin-1 names, so the folder can be typed.
    const app = await startApp({ home, env: { G_FILENAME_ENCODING: 'ISO-8859-1' } });
    try {
      // Nothing saved or exported yet: a project never saved starts in the home folder.
      await waitForProject(app);
      await chooseMenuItem(app, 'File', 'file.exportDieImage');
      await acceptSaveDialog(app);
      await waitForFile(join(home, 'Untitled_regions.png'));
      assert.equal(await exists(join(process.cwd(), 'Untitled_regions.png')), false);

      await chooseMenuItem(app, 'File', 'file.open');
      await chooseFileToOpen(app, join(home, 'Grüße', 'chip.vorelith.json'));
      await waitForToast(app, "The file's path is not valid UTF-8 and cannot be opened");
      // The page still answers and holds its project.
      await waitForTitle(app, 'Vorelith — Untitled');
    } finally {
      await app.stop();
    }
  });
});
