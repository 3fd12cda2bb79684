// The page's theme, switched with the title bar's switch as the user does.
import { By } from 'selenium-webdriver';

import { waitInPage } from './page.mjs';

// Clicks the theme switch and waits until the page carries `theme` ("light" or "dark").
export async function switchTheme(app, theme) {
  await app.driver.findElement(By.css('[data-testid="theme-toggle"]')).click();
  await waitInPage(
    app,
    'return document.documentElement.classList.contains(arguments[0])',
    `the ${theme} theme`,
    theme,
  );
}
