import { Lock } from 'lucide-react';
import { useId } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { cn } from '../lib/cn';
import { parseTypedNumber } from '../lib/number-input';
import {
  goalModeLabels,
  goalModes,
  renderModeLabels,
  renderModes,
  renderModeShortLabels,
} from '../lib/region-helpers';
import type { DieRegion, GoalMode } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { commitRegionProps } from './commit-region-props';
import { DecimalInput } from './DecimalInput';
import { fieldClass } from '../ui/field-styles';
import { HexColorInput } from './HexColorInput';
import { PropertyRow } from './PropertyRow';
import { RegionFlagSwitch } from './RegionFlagSwitch';
import { RegionGeometryFields } from './RegionGeometryFields';
import { mixed, sharedValue, type Shared } from './shared-value';
import { leaveOnEnter } from '../ui/leave-on-enter';
import { useEditTakeBack } from './use-edit-take-back';
import { useFocusedText } from './use-focused-text';

const minPriority = -(2 ** 31);
const maxPriority = 2 ** 31 - 1;

const mixedText = <span className="text-muted-foreground text-xs">—</span>;

const priorityMessage = `Priority must be a whole number from ${minPriority} to ${maxPriority}`;

/** A typed priority: a whole number within the 32-bit signed range, or null. */
function parsePriority(text: string): number | null {
  const value = parseTypedNumber(text);
  if (value === null || !Number.isInteger(value)) return null;
  return value >= minPriority && value <= maxPriority ? value : null;
}

function orNull(value: Shared<number>): number | null {
  return value === mixed ? null : value;
}

/** The properties of the selected regions; a value shown for one region only comes from the first. */
export function RegionProperties() {
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  // Commits that leave the selected records alone do not draw the panel.
  const selected = useProjectStore(
    useShallow((state) => (state.project?.regions ?? []).filter((r) => selectedIds.has(r.id))),
  );
  const models = useProjectStore((state) => state.project?.leakageModels);
  const first = selected[0];
  const id = useId();
  const sharedPriority = sharedValue(selected, (region) => region.priority);
  const priorityField = useFocusedText(sharedPriority === mixed ? '' : String(sharedPriority));
  const priorityEdit = useEditTakeBack();
  if (!first) return null;

  const single = selected.length === 1;
  const shared = <V,>(read: (region: DieRegion) => V) => sharedValue(selected, read);
  const renderMode = shared((region) => region.renderMode);
  const visible = shared((region) => region.visible);
  const locked = shared((region) => region.locked);
  const modelId = shared((region) => region.leakageModelId);
  const goalMode = shared((region) => region.goalMode);

  return (
    <div className="flex flex-col gap-2 p-3" data-testid="region-properties">
      <PropertyRow label="Name" htmlFor={`${id}-name`}>
        {single ? (
          <input
            id={`${id}-name`}
            className={fieldClass}
            value={first.name}
            spellCheck={false}
            onChange={(event) => {
              const name = event.target.value;
              commitRegionProps((region) => ({ ...region, name }));
            }}
          />
        ) : (
          mixedText
        )}
      </PropertyRow>
      <PropertyRow label="Color">
        {single ? (
          <HexColorInput
            color={first.color}
            onChange={(color) => commitRegionProps((region) => ({ ...region, color }))}
          />
        ) : (
          mixedText
        )}
      </PropertyRow>
      <PropertyRow label="Display">
        {renderMode === mixed ? (
          mixedText
        ) : (
          <div className="border-border flex overflow-hidden rounded-md border" role="group">
            {renderModes.map((mode) => (
              <button
                key={mode}
                type="button"
                title={renderModeLabels[mode]}
                aria-pressed={renderMode === mode}
                onClick={() => {
                  if (mode !== renderMode) {
                    commitRegionProps((region) => ({ ...region, renderMode: mode }));
                  }
                }}
                className={cn(
                  'h-6 px-2.5 text-xs',
                  renderMode === mode ? 'bg-primary text-primary-foreground' : 'hover:bg-accent',
                )}
              >
                {renderModeShortLabels[mode]}
              </button>
            ))}
          </div>
        )}
      </PropertyRow>
      <PropertyRow label="Visible">
        {visible === mixed ? (
          mixedText
        ) : (
          <RegionFlagSwitch flag="visible" checked={visible} label="Visible" />
        )}
      </PropertyRow>
      {locked !== mixed && (
        <PropertyRow
          label={
            <>
              <Lock className="size-3" aria-hidden />
              Lock
            </>
          }
        >
          <RegionFlagSwitch flag="locked" checked={locked} label="Lock" />
        </PropertyRow>
      )}
      <RegionGeometryFields
        regions={selected}
        shared={shared}
        update={commitRegionProps}
        geometryDisabled={selected.some((region) => region.locked)}
      />
      <PropertyRow label="Dynamic Power (W)" htmlFor={`${id}-dynamic`}>
        <DecimalInput
          id={`${id}-dynamic`}
          label="Dynamic Power (W)"
          value={orNull(shared((region) => region.dynamicPowerW))}
          onCommit={(dynamicPowerW) =>
            commitRegionProps((region) => ({ ...region, dynamicPowerW }))
          }
        />
      </PropertyRow>
      <PropertyRow
        label="Derating Factor"
        htmlFor={`${id}-derating`}
        labelTip="DVFS multiplier on dynamic power. Total P = Pdyn × DVFS + Pleak (1 = full power, 0.5 = half)."
      >
        <DecimalInput
          id={`${id}-derating`}
          label="Derating Factor"
          value={orNull(shared((region) => region.deratingFactor))}
          tip="DVFS multiplier (typically 0–1; values > 1 are allowed)"
          onCommit={(deratingFactor) =>
            commitRegionProps((region) => ({ ...region, deratingFactor }))
          }
        />
      </PropertyRow>
      <PropertyRow label="Leakage Model" htmlFor={`${id}-model`}>
        <select
          id={`${id}-model`}
          className={fieldClass}
          value={modelId === mixed ? '' : (modelId ?? '')}
          onChange={(event) => {
            const leakageModelId = event.target.value === '' ? null : event.target.value;
            commitRegionProps((region) => ({ ...region, leakageModelId }));
          }}
        >
          <option value="">None</option>
          {(models ?? []).map((model) => (
            <option key={model.id} value={model.id}>
              {model.name}
            </option>
          ))}
        </select>
      </PropertyRow>
      <PropertyRow label="Priority" htmlFor={`${id}-priority`}>
        <input
          id={`${id}-priority`}
          type="text"
          inputMode="numeric"
          spellCheck={false}
          className={fieldClass}
          value={priorityField.text}
          onFocus={() => {
            priorityField.onFocus();
            priorityEdit.begin();
          }}
          onChange={(event) => {
            priorityField.setText(event.target.value);
            const priority = parsePriority(event.target.value);
            if (priority !== null) commitRegionProps((region) => ({ ...region, priority }));
          }}
          onKeyDown={leaveOnEnter}
          onBlur={(event) => {
            const refused = priorityField.edited && parsePriority(event.target.value) === null;
            if (refused) priorityEdit.refuse(priorityMessage);
            else priorityEdit.end();
            priorityField.onBlur();
          }}
        />
      </PropertyRow>
      <PropertyRow label="Goal" htmlFor={`${id}-goal`}>
        {goalMode === mixed ? (
          mixedText
        ) : (
          <select
            id={`${id}-goal`}
            className={fieldClass}
            value={goalMode}
            onChange={(event) => {
              const mode = event.target.value as GoalMode;
              commitRegionProps((region) => ({ ...region, goalMode: mode }));
            }}
          >
            {goalModes.map((mode) => (
              <option key={mode} value={mode}>
                {goalModeLabels[mode]}
              </option>
            ))}
          </select>
        )}
      </PropertyRow>
    </div>
  );
}
