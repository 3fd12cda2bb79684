import { HelpView } from '../help/HelpView';
import { useAppViewStore } from '../stores/app-view-store';
import { EditorView } from './EditorView';
import type { FrameOperations } from './frame-operations';

export function MainView(operations: FrameOperations) {
  const appView = useAppViewStore((state) => state.appView);
  return (
    <div className="bg-background flex h-full flex-col">
      {appView === 'help' ? <HelpView /> : <EditorView {...operations} />}
    </div>
  );
}
