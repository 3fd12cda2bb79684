import { Tabs } from '@base-ui/react/tabs';
import { FileUp } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { Button } from '../../ui/Button';
import { fieldLabelClass } from '../../ui/field-styles';
import { LabelledField } from '../../ui/LabelledField';
import { importedPointsMessage, readLeakageTableCsv } from './import-leakage-table';
import { KatexFormula } from './KatexFormula';
import { LeakageCurveChart } from './LeakageCurveChart';
import { fieldLabels, type LeakageFormState, type LeakageFormTab } from './leakage-form';
import { LeakageTableEditor } from './LeakageTableEditor';
import { useLeakagePreview } from './use-leakage-preview';

const analyticalFormula =
  'P_{\\mathrm{leak}}(T)=P_0\\left(\\frac{T}{T_0}\\right)^{n}\\exp\\!\\left[\\gamma\\,(T-T_0)\\right]';
const tableFormula = 'P_{\\mathrm{leak}}(T)=P_0\\cdot\\mathrm{Table}(T)';

interface LeakageModelFormProps {
  initialForm: LeakageFormState;
  editing: boolean;
  onSave: (form: LeakageFormState) => void;
  onDelete?: () => void;
}

function P0Note({ children }: { children?: ReactNode }) {
  return (
    <p className="text-muted-foreground col-span-2 text-xs">
      P0 is optional. Effective P0 comes from the region&apos;s{' '}
      <span className="font-medium">Leakage Power at T0</span> (region power); the value here is
      only a preview default if regions override it.{children}
    </p>
  );
}

const tabClass =
  'data-[active]:bg-background data-[active]:text-foreground text-muted-foreground h-7 rounded-md px-3 text-xs font-medium outline-none';

/** The form of one model: its two kinds as tabs, the formula, the fields and the curve preview. */
export function LeakageModelForm({
  initialForm,
  editing,
  onSave,
  onDelete,
}: LeakageModelFormProps) {
  const [form, setForm] = useState(initialForm);
  const samples = useLeakagePreview(form);
  const update = (change: Partial<LeakageFormState>) => setForm((last) => ({ ...last, ...change }));
  const field = (key: keyof typeof fieldLabels, className?: string) => (
    <LabelledField
      label={fieldLabels[key]}
      layout="above"
      value={form[key]}
      onChange={(text) => update({ [key]: text })}
      className={className}
    />
  );

  const importTable = async () => {
    const points = await readLeakageTableCsv();
    if (!points) return;
    update({ tab: 'table', tablePoints: points });
    toast.success(importedPointsMessage(points.length));
  };

  return (
    <div className="flex min-w-0 flex-col gap-3" data-testid="leakage-model-form">
      <Tabs.Root value={form.tab} onValueChange={(tab: LeakageFormTab) => update({ tab })}>
        <Tabs.List className="bg-muted mb-3 inline-flex gap-1 rounded-lg p-1">
          <Tabs.Tab value="analytical" className={tabClass}>
            Analytical
          </Tabs.Tab>
          <Tabs.Tab value="table" className={tabClass}>
            Table
          </Tabs.Tab>
        </Tabs.List>
        <Tabs.Panel value="analytical" className="grid grid-cols-2 gap-3">
          {field('name', 'col-span-2')}
          <div className="col-span-2">
            <KatexFormula tex={analyticalFormula} />
          </div>
          <P0Note />
          {field('refTempC')}
          {field('refPower')}
          {field('exponentN')}
          {field('gamma')}
          {field('criticalTempC')}
        </Tabs.Panel>
        <Tabs.Panel value="table" className="grid grid-cols-2 gap-3">
          {field('name', 'col-span-2')}
          <div className="col-span-2">
            <KatexFormula tex={tableFormula} />
          </div>
          <P0Note>
            {' '}
            <span className="font-medium">Table(T)</span> is the unitless leakage power vs
            temperature.
          </P0Note>
          {field('refTempC')}
          {field('refPower')}
          {field('criticalTempC', 'col-span-2')}
          <div className="col-span-2 flex flex-col gap-2">
            <span className={fieldLabelClass}>Table(T) — Unitless leakage power</span>
            <LeakageTableEditor
              points={form.tablePoints}
              onChange={(tablePoints) => update({ tablePoints })}
            />
            <Button variant="outline" className="self-start" onClick={() => void importTable()}>
              <FileUp className="mr-1 size-3.5" aria-hidden />
              Import from CSV
            </Button>
          </div>
        </Tabs.Panel>
      </Tabs.Root>
      <div className="flex gap-2">
        <Button onClick={() => onSave(form)}>{editing ? 'Save' : 'Create'}</Button>
        {editing && onDelete && (
          <Button variant="destructive" onClick={onDelete}>
            Delete
          </Button>
        )}
      </div>
      <LeakageCurveChart samples={samples} />
    </div>
  );
}
