import { Slider } from '@base-ui/react/slider';
import { Switch } from '@base-ui/react/switch';
import { Lock, X } from 'lucide-react';
import { useEffect, useRef, type ReactNode } from 'react';
import { Button } from '../../ui/Button';
import { runCommand } from '../../runner/run-command';
import { handleReferenceImageNudge } from '../../editor/reference-image/image-nudge';
import { referenceImageDisplayName } from '../../operations/reference-image/image-paths';
import { commitReferenceImage } from '../../editor/reference-image/reference-image-edits';
import { formatMetresAsMm, formatPercent } from '../../lib/number-format';
import { parseMmInput } from '../../lib/number-input';
import { mmToM } from '../../lib/units';
import type { ReferenceImage } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { notANumberMessage, notAboveZeroMessage, refuseFieldText } from '../field-refusals';
import { fieldLabelClass } from '../../ui/field-styles';
import { LabelledField } from '../../ui/LabelledField';

const resizeHint =
  'Drag edges or corners to resize. Hold Shift while dragging to keep aspect ratio. Arrow keys nudge by 0.1 mm, Alt + arrow by 0.01 mm, Shift + arrow by 1 mm.';

const placementFields = [
  { label: 'X (mm)', key: 'originXM', positive: false },
  { label: 'Y (mm)', key: 'originYM', positive: false },
  { label: 'Width (mm)', key: 'widthM', positive: true },
  { label: 'Height (mm)', key: 'heightM', positive: true },
] as const;

const change = (fields: Partial<ReferenceImage>) => commitReferenceImage('reference-image', fields);

function FlagSwitch({
  label,
  checked,
  onChange,
  icon,
}: {
  label: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  icon?: ReactNode;
}) {
  return (
    <div className="flex items-center justify-between gap-2 text-xs">
      <span className="flex items-center gap-1">
        {icon}
        {label}
      </span>
      <Switch.Root
        checked={checked}
        aria-label={label}
        onCheckedChange={onChange}
        className="bg-input data-checked:bg-primary relative inline-flex h-4.5 w-8 shrink-0 items-center rounded-full transition-colors"
      >
        <Switch.Thumb className="bg-background block size-3.5 translate-x-0.5 rounded-full shadow transition-transform data-checked:translate-x-4" />
      </Switch.Root>
    </div>
  );
}

/** Keeps the focus for the arrow-key nudge, but not from the panel's own controls. */
function isControl(target: EventTarget | null): boolean {
  return (
    target instanceof Element && target.closest('input, textarea, button, [role="slider"]') !== null
  );
}

/** The editor of the selected reference image. */
export function ReferenceImageProperties() {
  const image = useProjectStore((state) => state.project?.uiState.referenceImage ?? null);
  const panelRef = useRef<HTMLDivElement>(null);
  const shown = image !== null;
  useEffect(() => {
    if (shown) panelRef.current?.focus({ preventScroll: true });
  }, [shown]);

  if (!image) {
    return <p className="text-muted-foreground p-3 text-xs">No reference image in this project.</p>;
  }
  const { locked } = image;
  return (
    <div
      ref={panelRef}
      tabIndex={-1}
      data-testid="reference-image-properties"
      className="flex flex-col gap-3 p-3 outline-none"
      onMouseDown={(event) => {
        if (!isControl(event.target)) panelRef.current?.focus({ preventScroll: true });
      }}
      onKeyDown={(event) => {
        handleReferenceImageNudge(event.nativeEvent);
      }}
    >
      <div className="flex items-center gap-2">
        <span className="min-w-0 flex-1 truncate text-sm font-medium">
          {referenceImageDisplayName(image)}
        </span>
        <button
          type="button"
          aria-label="Clear reference image"
          title="Clear reference image"
          className="hover:bg-accent text-muted-foreground inline-flex size-6 items-center justify-center rounded-md"
          onClick={() => void runCommand('view.clearReferenceImage')}
        >
          <X className="size-3.5" aria-hidden />
        </button>
      </div>
      <FlagSwitch
        label="Visible"
        checked={image.visible}
        onChange={(visible) => change({ visible })}
      />
      <FlagSwitch
        label="Lock position & size"
        checked={locked}
        onChange={(value) => change({ locked: value })}
        icon={<Lock className="size-3" aria-hidden />}
      />
      <div className="flex flex-col gap-1.5">
        <span className={fieldLabelClass}>{`Opacity ${formatPercent(image.opacity)}`}</span>
        <Slider.Root
          value={image.opacity}
          min={0.05}
          max={1}
          step={0.05}
          aria-label="Opacity"
          onValueChange={(value) => {
            const opacity = Array.isArray(value) ? value[0] : value;
            if (typeof opacity === 'number')
              commitReferenceImage('reference-image', { opacity }, true);
          }}
        >
          <Slider.Control className="flex h-4 w-full items-center">
            <Slider.Track className="bg-input relative h-1 w-full rounded-full">
              <Slider.Indicator className="bg-primary rounded-full" />
              <Slider.Thumb
                aria-label="Opacity"
                className="bg-background border-primary block size-3.5 rounded-full border shadow outline-none"
              />
            </Slider.Track>
          </Slider.Control>
        </Slider.Root>
      </div>
      <div className="flex flex-col gap-1.5">
        <span className={fieldLabelClass}>Layer order</span>
        <div className="flex gap-1">
          {(
            [
              ['Below regions', false],
              ['Above regions', true],
            ] as const
          ).map(([label, onTop]) => (
            <Button
              key={label}
              variant={image.layerOnTop === onTop ? 'default' : 'outline'}
              aria-pressed={image.layerOnTop === onTop}
              className="h-7 flex-1 px-2 text-xs"
              onClick={() => change({ layerOnTop: onTop })}
            >
              {label}
            </Button>
          ))}
        </div>
      </div>
      {!locked && <p className="text-muted-foreground text-[11px]">{resizeHint}</p>}
      <div className="grid grid-cols-2 gap-2">
        {placementFields.map(({ label, key, positive }) => {
          const shown = formatMetresAsMm(image[key]);
          return (
            <LabelledField
              key={key}
              label={label}
              layout="above"
              value={shown}
              disabled={locked}
              enterLeaves
              onCommit={(text) => {
                // A text typed back to the shown one is no change, and no undo step.
                if (text === shown) return;
                const mm = parseMmInput(text);
                if (mm === null) return refuseFieldText(notANumberMessage(label));
                if (positive && mm <= 0) return refuseFieldText(notAboveZeroMessage(label));
                change({ [key]: mmToM(mm) });
              }}
            />
          );
        })}
      </div>
      <Button variant="outline" onClick={() => void runCommand('view.importReferenceImage')}>
        Replace Reference Image…
      </Button>
    </div>
  );
}
