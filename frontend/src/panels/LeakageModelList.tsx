import { isCommandEnabled } from '../runner/run-command';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';

export function LeakageModelList() {
  const models = useProjectStore((state) => state.project?.leakageModels);
  if (!models || models.length === 0) {
    return <p className="text-muted-foreground text-xs">No leakage models</p>;
  }
  // The rows open the model manager, so they wait until its command is available.
  const managerAvailable = isCommandEnabled('leakage.manage');
  return (
    <ul className="-mx-1 flex flex-col" data-testid="leakage-model-list">
      {models.map((model) => (
        <li key={model.id}>
          <button
            type="button"
            disabled={!managerAvailable}
            onClick={() => useAppViewStore.getState().openLeakageModelDialog(model.id)}
            className="hover:bg-sidebar-accent flex h-7 w-full items-center gap-2 rounded-md px-1 text-left text-xs disabled:pointer-events-none"
          >
            <span className="min-w-0 flex-1 truncate">{model.name}</span>
            <span className="text-muted-foreground shrink-0 text-[11px]">
              {model.type === 'analytical' ? 'Analytical' : 'Table'}
            </span>
          </button>
        </li>
      ))}
    </ul>
  );
}
