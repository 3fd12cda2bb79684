import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const moduleScriptTag = '<script type="module"';

/**
 * Marks the page's script as render-blocking: the web view paints nothing before the script has
 * put the stored theme on the page, so a dark start never shows the light background first.
 */
function renderBlockingScript(): Plugin {
  return {
    name: 'render-blocking-script',
    transformIndexHtml: {
      order: 'post',
      handler(html) {
        if (!html.includes(moduleScriptTag)) throw new Error('index.html has no module script');
        return html.replace(moduleScriptTag, `${moduleScriptTag} blocking="render"`);
      },
    },
  };
}

export default defineConfig({
  base: '/',
  plugins: [react(), tailwindcss(), renderBlockingScript()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsDir: 'assets',
    // The shell serves fonts as files; never inline them into the style sheet.
    assetsInlineLimit: 0,
    // One script bundle by design.
    chunkSizeWarningLimit: 4096,
    rolldownOptions: {
      output: {
        codeSplitting: false,
      },
    },
  },
  test: {
    environment: 'happy-dom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/test-setup.ts'],
    restoreMocks: true,
    // Whole-application renders take seconds on a busy or small machine.
    testTimeout: 20_000,
  },
});
