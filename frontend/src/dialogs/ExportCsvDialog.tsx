import { AlertDialog } from '@base-ui/react/alert-dialog';
import { Collapsible } from '@base-ui/react/collapsible';
import { Dialog } from '@base-ui/react/dialog';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useId, useState } from 'react';
import { Button } from '../ui/Button';
import { checkBeforeCsvExport, exportCsv } from '../exchange/export-csv';
import { exportBlockReason, isExportAllowed } from '../exchange/export-gate';
import {
  loadExportOptions,
  vertexFlagProblem,
  type CsvExportOptions,
} from '../exchange/export-options';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { useValidationStore } from '../stores/validation-store';

const popupClass =
  'bg-background border-border fixed top-1/2 left-1/2 z-50 grid w-full max-w-md -translate-x-1/2 -translate-y-1/2 gap-4 rounded-lg border p-6 shadow-lg outline-none';

type SelectKey = 'polygonsColumn' | 'lineEnding' | 'temperatureUnit';

const selects: { key: SelectKey; label: string; choices: [string, string][] }[] = [
  {
    key: 'polygonsColumn',
    label: 'Polygons column',
    choices: [
      ['vertexCount', 'Vertex count'],
      ['ringCount', 'Ring count (1)'],
    ],
  },
  {
    key: 'lineEnding',
    label: 'Line ending',
    choices: [
      ['crlf', 'CRLF (Windows)'],
      ['lf', 'LF'],
    ],
  },
  {
    key: 'temperatureUnit',
    label: 'Temperature unit',
    choices: [
      ['celsius', '°C'],
      ['kelvin', 'K'],
    ],
  },
];

function StatusLine() {
  // The gate reads these stores.
  useProjectStore((state) => state.project !== null);
  const warnings = useValidationStore((state) => state.report?.warningCount ?? 0);
  const reason = isExportAllowed() ? null : exportBlockReason();
  if (reason) return <p className="text-destructive text-sm">{reason}</p>;
  if (warnings > 0) {
    return (
      <p className="text-sm text-amber-600 dark:text-amber-400">
        {warnings} warning(s) — you will be asked to confirm before export.
      </p>
    );
  }
  return null;
}

export function ExportCsvDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'export-csv');
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  useProjectStore((state) => state.project !== null);
  const warnings = useValidationStore((state) => state.report?.warningCount ?? 0);
  const [options, setOptions] = useState<CsvExportOptions>(loadExportOptions);
  const [confirming, setConfirming] = useState(false);
  const [running, setRunning] = useState(false);
  const [advancedOpen, setAdvancedOpen] = useState(false);
  const id = useId();

  const flagProblem = vertexFlagProblem(options.vertexFlag);
  const blocked = !isExportAllowed();
  const change = (changes: Partial<CsvExportOptions>) => setOptions({ ...options, ...changes });

  const runExport = async () => {
    if (await exportCsv(options, setRunning)) closeDialog();
  };
  const pressExport = async () => {
    const step = await checkBeforeCsvExport();
    if (step === 'confirm') setConfirming(true);
    else if (step === 'export') await runExport();
  };

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <Dialog.Portal>
        <Dialog.Backdrop className="fixed inset-0 z-50 bg-black/50" />
        <Dialog.Popup data-testid="export-csv-dialog" className={popupClass}>
          <Dialog.Title className="text-lg font-semibold">Export Vorelith CSV</Dialog.Title>
          <StatusLine />
          <div className="grid gap-2 text-sm">
            <label className="flex items-center gap-2">
              <input
                type="checkbox"
                checked={options.includeHeader}
                onChange={(event) => change({ includeHeader: event.target.checked })}
              />
              Include header row
            </label>
            <label className="flex items-center gap-2">
              <input
                type="checkbox"
                checked={options.verifyRoundtrip}
                onChange={(event) => change({ verifyRoundtrip: event.target.checked })}
              />
              Round-trip verification
            </label>
          </div>
          <Collapsible.Root open={advancedOpen} onOpenChange={setAdvancedOpen}>
            <Collapsible.Trigger className="flex items-center gap-1 text-sm font-medium outline-none">
              {advancedOpen ? (
                <ChevronDown className="size-4" aria-hidden />
              ) : (
                <ChevronRight className="size-4" aria-hidden />
              )}
              Advanced Options
            </Collapsible.Trigger>
            <Collapsible.Panel className="grid gap-3 pt-3">
              <div className="grid gap-1">
                <label htmlFor={`${id}-flag`} className={fieldLabelClass}>
                  Vertex flag
                </label>
                <input
                  id={`${id}-flag`}
                  type="text"
                  className={fieldClass}
                  value={options.vertexFlag}
                  aria-invalid={flagProblem !== null}
                  onChange={(event) => change({ vertexFlag: event.target.value })}
                />
                {flagProblem && <p className="text-destructive text-xs">{flagProblem}</p>}
              </div>
              {selects.map(({ key, label, choices }) => (
                <div key={key} className="grid gap-1">
                  <label htmlFor={`${id}-${key}`} className={fieldLabelClass}>
                    {label}
                  </label>
                  <select
                    id={`${id}-${key}`}
                    className={fieldClass}
                    value={options[key]}
                    onChange={(event) => change({ [key]: event.target.value })}
                  >
                    {choices.map(([value, text]) => (
                      <option key={value} value={value}>
                        {text}
                      </option>
                    ))}
                  </select>
                </div>
              ))}
            </Collapsible.Panel>
          </Collapsible.Root>
          <div className="flex justify-end gap-2">
            <Button variant="outline" onClick={closeDialog}>
              Cancel
            </Button>
            <Button
              disabled={blocked || running || flagProblem !== null}
              onClick={() => void pressExport()}
            >
              {running ? 'Exporting…' : 'Export'}
            </Button>
          </div>
          <AlertDialog.Root
            open={confirming}
            onOpenChange={(next) => !next && setConfirming(false)}
          >
            <AlertDialog.Portal>
              <AlertDialog.Backdrop className="fixed inset-0 z-50 bg-black/50" />
              <AlertDialog.Popup data-testid="export-warnings-confirmation" className={popupClass}>
                <AlertDialog.Title className="text-lg font-semibold">
                  Validation Warnings
                </AlertDialog.Title>
                <AlertDialog.Description className="text-muted-foreground text-sm">
                  This project has {warnings} warning(s). Exporting may produce an unexpected CSV
                  file. Continue anyway?
                </AlertDialog.Description>
                <div className="flex justify-end gap-2">
                  <Button variant="outline" onClick={() => setConfirming(false)}>
                    Cancel
                  </Button>
                  <Button
                    onClick={() => {
                      setConfirming(false);
                      void runExport();
                    }}
                  >
                    Export Anyway
                  </Button>
                </div>
              </AlertDialog.Popup>
            </AlertDialog.Portal>
          </AlertDialog.Root>
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
