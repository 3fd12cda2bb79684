import { Toggle } from '@base-ui/react/toggle';
import { ToggleGroup } from '@base-ui/react/toggle-group';
import { Tip } from '../../ui/Tip';
import { useEditorStore } from '../../stores/editor-store';
import { toolDefinitions, toolTooltip } from './tool-definitions';
import { ToolbarSwitch } from './ToolbarSwitch';

const toolButtonClass =
  'text-muted-foreground hover:bg-muted hover:text-foreground flex size-7 items-center justify-center rounded-md outline-none ' +
  'focus-visible:ring-ring/50 focus-visible:ring-[3px] data-pressed:bg-primary data-pressed:text-primary-foreground';

/** The bar above the die view: the tool choice and the snap and orthogonal drawing switches. */
export function DrawingToolbar() {
  const tool = useEditorStore((state) => state.tool);
  const snapEnabled = useEditorStore((state) => state.snapEnabled);
  const orthoEnabled = useEditorStore((state) => state.orthoEnabled);
  const { setTool, setSnapEnabled, setOrthoEnabled } = useEditorStore.getState();

  return (
    <div
      className="border-border flex h-10 shrink-0 items-center gap-3 border-b px-2"
      data-testid="drawing-toolbar"
    >
      <ToggleGroup
        aria-label="Tools"
        className="flex items-center gap-0.5"
        value={[tool]}
        onValueChange={(value) => {
          // Releasing the pressed tool leaves the group empty: the tool stays.
          const next = value[0];
          if (next) setTool(next);
        }}
      >
        {toolDefinitions.map((definition) => {
          const Icon = definition.icon;
          return (
            <Tip key={definition.id} label={toolTooltip(definition)}>
              <Toggle
                value={definition.id}
                aria-label={definition.label}
                className={toolButtonClass}
              >
                <Icon className="size-4" aria-hidden />
              </Toggle>
            </Tip>
          );
        })}
      </ToggleGroup>
      <div className="bg-border h-5 w-px" role="separator" aria-orientation="vertical" />
      <ToolbarSwitch
        id="snap"
        label="Snap"
        checked={snapEnabled}
        onCheckedChange={setSnapEnabled}
      />
      <ToolbarSwitch
        id="ortho"
        label="Ortho"
        checked={orthoEnabled}
        onCheckedChange={setOrthoEnabled}
      />
    </div>
  );
}
