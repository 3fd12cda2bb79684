import '@fontsource-variable/inter';
import 'katex/dist/katex.min.css';
import './index.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './app/App';
import { applyStoredTheme, themeStorageKey } from './ui/theme/theme';
import { ThemeProvider } from './ui/theme/ThemeProvider';
import { exposeCommandsToAutomation } from './commands/automation-hook';
import { exposePagePictureToAutomation } from './editor/render/page-picture-probe';

applyStoredTheme(themeStorageKey, 'light');
exposeCommandsToAutomation();
exposePagePictureToAutomation();

const root = document.getElementById('root');
if (!root) throw new Error('The page has no element with the id "root"');

createRoot(root).render(
  <StrictMode>
    <ThemeProvider defaultTheme="light" storageKey={themeStorageKey} disableTransitionOnChange>
      <App />
    </ThemeProvider>
  </StrictMode>,
);
