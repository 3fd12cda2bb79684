export interface MenuDefinition {
  label: string;
  items: (string | 'separator')[];
}

export const menuModel: MenuDefinition[] = [
  {
    label: 'File',
    items: [
      'file.new',
      'file.open',
      'file.importCsv',
      'separator',
      'file.save',
      'file.saveAs',
      'separator',
      'file.exportCsv',
      'file.exportEcxml',
      'file.exportLeakageXml',
      'file.exportDieImage',
      'separator',
      'file.exit',
    ],
  },
  {
    label: 'Edit',
    items: [
      'edit.undo',
      'edit.redo',
      'separator',
      'edit.duplicate',
      'edit.delete',
      'edit.selectAll',
      'edit.toggleLock',
      'edit.unlockAll',
      'separator',
      'grid.settings',
      'view.importReferenceImage',
      'view.clearReferenceImage',
    ],
  },
  {
    label: 'View',
    items: [
      'view.zoomIn',
      'view.zoomOut',
      'view.zoomFit',
      'separator',
      'view.toggleGrid',
      'grid.toggleSnap',
      'view.toggleAxes',
      'view.toggleRulers',
      'view.toggleLabels',
      'view.toggleReferenceImage',
      'separator',
      'view.toggleSidebar',
      'view.toggleProperties',
    ],
  },
  { label: 'Leakage', items: ['leakage.manage', 'file.exportLeakageXml'] },
  { label: 'Help', items: ['help.gettingStarted', 'help.leakageTheory', 'help.about'] },
];
