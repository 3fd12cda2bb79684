import {
  discretePaletteKeys,
  discretePalettes,
  sequentialPaletteKeys,
  sequentialPalettes,
} from '../../lib/palettes';
import { useEditorStore } from '../../stores/editor-store';
import { PaletteSwatchPicker } from './PaletteSwatchPicker';

const regionPaletteOptions = discretePaletteKeys.map((id) => ({
  id,
  colors: discretePalettes[id].colors,
}));
const valuePaletteOptions = sequentialPaletteKeys.map((id) => ({
  id,
  colors: sequentialPalettes[id].stops,
}));

function Heading({ title, hint }: { title: string; hint: string }) {
  return (
    <div className="mb-1.5 flex items-baseline justify-between gap-2">
      <h3 className="text-xs font-medium">{title}</h3>
      <span className="text-muted-foreground text-[11px]">{hint}</span>
    </div>
  );
}

/** The region palette and the palette of the power display modes. */
export function DisplaySettingsSection() {
  const discretePalette = useEditorStore((state) => state.discretePalette);
  const sequentialPalette = useEditorStore((state) => state.sequentialPalette);
  const { setDiscretePalette, setSequentialPalette } = useEditorStore.getState();
  return (
    <div className="flex flex-col gap-3" data-testid="display-settings">
      <div data-testid="region-palette">
        <Heading title="Region Palette" hint="Default view" />
        <PaletteSwatchPicker
          value={discretePalette}
          options={regionPaletteOptions}
          onChange={setDiscretePalette}
        />
      </div>
      <div data-testid="value-palette">
        <Heading title="Value Palette" hint="Power / Power Density" />
        <PaletteSwatchPicker
          value={sequentialPalette}
          options={valuePaletteOptions}
          onChange={setSequentialPalette}
        />
      </div>
    </div>
  );
}
