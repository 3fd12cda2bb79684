import { useEffect, useState } from 'react';
import { Toaster } from 'sonner';
import { invokeCommand } from '../commands/invoke-command';
import type { VorelithProject } from '../model/project';

export function App() {
  const [projectName, setProjectName] = useState<string | null>(null);

  useEffect(() => {
    invokeCommand<VorelithProject>('vorelith_default_project').then(
      (project) => setProjectName(project.projectName),
      () => undefined,
    );
  }, []);

  return (
    <main className="flex h-screen items-center justify-center font-sans">
      <p data-testid="project-name">{projectName ?? 'Initializing…'}</p>
      <Toaster />
    </main>
  );
}
