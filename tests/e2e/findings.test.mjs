// The validation findings on the real program: a project with known errors opened through File > Open,
// its findings listed from the status bar badge, and a click on one selecting its region.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";

import { By } from "selenium-webdriver";

import { makeHome, startApp } from "./support/app.mjs";
import { waitInPage } from "./support/page.mjs";
import { openProject, region, saveProject, square } from "./support/projects.mjs";

describe("the validation findings", () => {
  let app;
  let home;
  before(async () => {
    home = await makeHome();
    app = await startApp({ home });
  });
  after(async () => app?.stop());

  it("lists the findings of a project with known errors and follows one to its region", async () => {
    const path = join(home, "faulty.vorelith.json");
    await saveProject(
      path,
      "Faulty",
      [
        region(0, square(0.005, 0.005), { name: "Core" }),
        region(1, square(0.02, 0.02), { name: "Cache", dynamicPowerW: -1 }),
      ],
      10,
    );
    await openProject(app, path, 2);
    await waitInPage(
      app,
      'return document.querySelector("[data-testid=error-count]")',
      "the error count",
    );
    await app.driver
      .findElement(By.css("[data-testid=validation-badge]"))
      .click();
    const list = await waitInPage(
      app,
      'return document.querySelector("[data-testid=validation-findings]")',
      "the findings list",
    );
    assert.match(await list.getText(), /negative/i);
    await app.screenshot("validation-findings");
    await list
      .findElement(By.xpath('.//button[contains(., "egative")]'))
      .click();
    await waitInPage(
      app,
      'return document.querySelector("[data-testid=region-list] [aria-pressed=true]")?.textContent.startsWith("Cache")',
      "the finding region selected",
    );
    await waitInPage(
      app,
      'return !document.querySelector("[data-testid=validation-findings]")',
      "the findings list closed",
    );
  });
});
