import { beforeEach, describe, expect, it } from 'vitest';
import { useAppViewStore, type DialogId } from './app-view-store';

const store = () => useAppViewStore.getState();

describe('the app view store', () => {
  beforeEach(() => {
    store().closeDialog();
    store().setAppView('editor');
  });

  it.each<[DialogId, 'editor' | 'help']>([
    ['new-project', 'editor'],
    ['export-csv', 'editor'],
    ['grid-settings', 'editor'],
    ['about', 'help'],
    ['leakage-model', 'help'],
  ])('opening %s from the help view shows it over the %s', (id, view) => {
    store().openHelp('getting-started');
    store().openDialog(id);
    expect(store()).toMatchObject({ activeDialog: id, appView: view });
  });
});
