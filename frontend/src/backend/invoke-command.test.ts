import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import type { ShellBridge } from '../shell/bridge';
import { fallbackDefaultProject } from '../model/default-project';
import { desktopOnlyMessage, invokeCommand } from './invoke-command';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

function installBridge(invoke: ShellBridge['invoke']) {
  window.__VORELITH_SHELL__ = true;
  window.__vorelith = {
    invoke,
    invokeJson: (cmd: string, argsJson: string) => invoke(cmd, JSON.parse(argsJson) as object),
  } as ShellBridge;
}

afterEach(() => {
  delete window.__VORELITH_SHELL__;
  delete window.__vorelith;
});

describe('invokeCommand outside the desktop shell', () => {
  it('answers the default project itself, without a toast', async () => {
    await expect(invokeCommand('vorelith_default_project')).resolves.toEqual(
      fallbackDefaultProject(),
    );
    expect(toast.error).not.toHaveBeenCalled();
  });

  it('answers validation with an empty report', async () => {
    await expect(
      invokeCommand('vorelith_validate', { project: fallbackDefaultProject() }),
    ).resolves.toEqual({
      issues: [],
      errorCount: 0,
      warningCount: 0,
      infoCount: 0,
    });
  });

  it('refuses every other command with a toast and a rejection', async () => {
    await expect(
      invokeCommand('vorelith_metrics', {
        project: fallbackDefaultProject(),
        previewTemperatureC: 85,
      }),
    ).rejects.toThrow(desktopOnlyMessage);
    expect(toast.error).toHaveBeenCalledWith(desktopOnlyMessage);
  });
});

describe('invokeCommand in the desktop shell', () => {
  beforeEach(() => vi.mocked(toast.error).mockClear());

  it('sends the name and arguments, an empty record when none are given', async () => {
    const invoke = vi.fn().mockResolvedValue({ projectName: 'From shell' });
    installBridge(invoke);
    await expect(invokeCommand('vorelith_default_project')).resolves.toEqual({
      projectName: 'From shell',
    });
    await invokeCommand('vorelith_check_autosave', { path: '/p/a.vorelith.json' });
    expect(invoke.mock.calls).toEqual([
      ['vorelith_default_project', {}],
      ['vorelith_check_autosave', { path: '/p/a.vorelith.json' }],
    ]);
  });

  it('toasts a rejection once and passes the rejection value on unchanged', async () => {
    const appError = { kind: 'io', message: 'Permission denied (os error 13)' };
    installBridge(vi.fn().mockRejectedValue(appError));
    await expect(
      invokeCommand('vorelith_save_project', {
        project: fallbackDefaultProject(),
        path: '/p/a.vorelith.json',
      }),
    ).rejects.toBe(appError);
    expect(toast.error).toHaveBeenCalledTimes(1);
    expect(toast.error).toHaveBeenCalledWith('Permission denied (os error 13)');
  });
});
