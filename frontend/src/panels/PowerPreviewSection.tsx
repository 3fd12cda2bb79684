import { useId, useRef } from 'react';
import { cn } from '../lib/cn';
import { formatPlainNumber } from '../lib/number-format';
import { parseTypedNumber } from '../lib/number-input';
import { useEditorStore } from '../stores/editor-store';
import { notANumberMessage, refuseFieldText } from './field-refusals';
import { fieldClass, fieldLabelClass } from '../ui/field-styles';
import { leaveOnEnter } from '../ui/leave-on-enter';
import { useFocusedText } from './use-focused-text';
import { useTypedText } from '../ui/use-typed-text';

const minPreviewTemperatureC = -40;
const maxPreviewTemperatureC = 150;

/** Stores a typed temperature, whole and within range; false when the text is no number. */
function storeTypedTemperature(text: string): boolean {
  const value = parseTypedNumber(text);
  if (value === null) return false;
  const celsius = Math.min(
    maxPreviewTemperatureC,
    Math.max(minPreviewTemperatureC, Math.round(value)),
  );
  useEditorStore.getState().setPreviewTemperatureC(celsius);
  return true;
}

function storeTypedFactor(text: string) {
  const value = parseTypedNumber(text);
  if (value === null) refuseFieldText(notANumberMessage('Factor'));
  else useEditorStore.getState().setPowerPreviewFactor(value);
}

export function PowerPreviewSection() {
  const temperatureC = useEditorStore((state) => state.previewTemperatureC);
  const factor = useEditorStore((state) => state.powerPreviewFactor);
  const temperatureField = useFocusedText(formatPlainNumber(temperatureC));
  // The temperature the edit began with, which a refused text returns to.
  const temperatureBefore = useRef(temperatureC);
  const factorField = useTypedText(formatPlainNumber(factor));
  const temperatureId = useId();
  const factorId = useId();

  return (
    <div className="flex flex-col gap-1.5" data-testid="power-preview">
      <div className="flex flex-wrap items-center gap-2">
        <label htmlFor={temperatureId} className={`${fieldLabelClass} w-18 shrink-0`}>
          Temp (°C)
        </label>
        <input
          id={temperatureId}
          type="text"
          inputMode="numeric"
          spellCheck={false}
          className={cn(fieldClass, 'w-18 shrink-0')}
          value={temperatureField.text}
          onFocus={() => {
            temperatureField.onFocus();
            temperatureBefore.current = temperatureC;
          }}
          onChange={(event) => {
            temperatureField.setText(event.target.value);
            storeTypedTemperature(event.target.value);
          }}
          onKeyDown={leaveOnEnter}
          onBlur={(event) => {
            if (temperatureField.edited && !storeTypedTemperature(event.target.value)) {
              useEditorStore.getState().setPreviewTemperatureC(temperatureBefore.current);
              refuseFieldText(notANumberMessage('Temp (°C)'));
            }
            temperatureField.onBlur();
          }}
        />
        <input
          type="range"
          aria-label="Preview temperature"
          min={minPreviewTemperatureC}
          max={maxPreviewTemperatureC}
          step={1}
          // Beside the field while it has room for a usable track, else on a line of its own.
          className="accent-primary min-w-16 flex-1 basis-16"
          value={temperatureC}
          onChange={(event) =>
            useEditorStore.getState().setPreviewTemperatureC(Number(event.target.value))
          }
        />
      </div>
      <div className="grid grid-cols-[4.5rem_1fr] items-center gap-2">
        <label htmlFor={factorId} className={fieldLabelClass}>
          Factor
        </label>
        <input
          id={factorId}
          className={fieldClass}
          value={factorField.text}
          spellCheck={false}
          onChange={(event) => factorField.setText(event.target.value)}
          onKeyDown={leaveOnEnter}
          onBlur={(event) => {
            storeTypedFactor(event.target.value);
            factorField.reset();
          }}
        />
      </div>
    </div>
  );
}
