// The script that the shell injects into the page (src/shell/page-bridge.js), run against a stand-in
// message handler: the invoke messages it posts.
import { describe, expect, it, vi } from 'vitest';
import script from '../../../src/shell/page-bridge.js?raw';
import type { ArgsJson, ShellBridge } from './bridge';

interface InvokeMessage {
  op: string;
  cmd: string;
  session: string;
  /** The parts, each new piece shown with the text that followed the envelope for it. */
  args: (string | number | [number, string] | { upload: number })[];
  /** An upload's number and the text that followed its envelope. */
  upload?: number;
  text?: string;
}

/** Reads an invoke message: its envelope, then each new piece's text after a U+0001. */
function readInvoke(message: string): InvokeMessage {
  const [envelope, ...texts] = message.split('\u0001');
  const invoke = JSON.parse(envelope as string) as InvokeMessage;
  if (invoke.op === 'upload') return { ...invoke, text: texts.join('\u0001') };
  const args = invoke.args.map((part) =>
    Array.isArray(part) ? ([part[0], texts.shift()] as [number, string]) : part,
  );
  expect(texts).toEqual([]);
  return { ...invoke, args };
}

/** Runs the script in a window of its own; every message is answered with `reply`. */
function injectBridge(reply: (message: string) => string = () => '{"ok":true,"value":null}') {
  const posted: InvokeMessage[] = [];
  const postMessage = vi.fn((message: string) => {
    posted.push(readInvoke(message));
    return Promise.resolve(reply(message));
  });
  const page = { webkit: { messageHandlers: { vorelith: { postMessage } } } } as {
    __vorelith?: ShellBridge;
  };
  const run = new Function('window', 'document', script) as (
    window: object,
    document: object,
  ) => void;
  run(page, { addEventListener: () => {} });
  return { bridge: page.__vorelith as ShellBridge, posted };
}

const long = (name: string) => `{"name":"${name}","vertices":[${'0,'.repeat(200)}0]}`;

describe('the injected bridge', () => {
  it('sends a JSON text as one part, and the texts that make it up each as a part', async () => {
    const { bridge, posted } = injectBridge();
    await bridge.invoke('vorelith_compute_grid', { lengthXMm: 1 });
    await bridge.invokeJson('vorelith_metrics', ['{"a":', '1}']);
    expect(posted.map(({ op, cmd, args }) => ({ op, cmd, args }))).toEqual([
      { op: 'invoke', cmd: 'vorelith_compute_grid', args: ['{"lengthXMm":1}'] },
      { op: 'invoke', cmd: 'vorelith_metrics', args: ['{"a":', '1}'] },
    ]);
  });

  it('sends a longer text once, then its number while the shell holds it', async () => {
    const { bridge, posted } = injectBridge();
    const [a, b, c] = [long('a'), long('b'), long('c')];
    const calls: ArgsJson[] = [
      ['[', a, ',', b, ',', a, ']'],
      ['[', a, ',', c, ']'],
      // A call without longer texts leaves the held ones as they were.
      '[]',
      ['[', c, ',', b, ']'],
    ];
    for (const args of calls) await bridge.invokeJson('vorelith_validate', args);
    expect(posted.map((message) => message.args)).toEqual([
      ['[', [0, a], ',', [1, b], ',', 0, ']'],
      ['[', 0, ',', [2, c], ']'],
      ['[]'],
      // b was not part of the last call with pieces, so the shell no longer holds it.
      ['[', 2, ',', [3, b], ']'],
    ]);
    expect(new Set(posted.map((message) => message.session)).size).toBe(1);
  });

  it('sends a longer text that holds the mark after the envelope as a plain part', async () => {
    const { bridge, posted } = injectBridge();
    const marked = long('a\u0001');
    await bridge.invokeJson('vorelith_validate', ['[', marked, ']']);
    expect(posted[0]?.args).toEqual(['[', marked, ']']);
  });

  it('uploads a text of megabytes in parts of a megabyte, which the invoke then takes', async () => {
    const { bridge, posted } = injectBridge();
    const megabyte = 1 << 20;
    const text = `{"path":"/tmp/é.png","bytes":[${'137,'.repeat(megabyte / 2)}0]}`;
    await bridge.invokeUploaded('vorelith_write_file_bytes', text);
    await bridge.invokeUploaded('vorelith_write_file_bytes', '{}');
    expect(posted.map(({ op, cmd, args }) => ({ op, cmd, args }))).toEqual([
      { op: 'upload', cmd: undefined, args: undefined },
      { op: 'upload', cmd: undefined, args: undefined },
      { op: 'upload', cmd: undefined, args: undefined },
      { op: 'invoke', cmd: 'vorelith_write_file_bytes', args: [{ upload: 0 }] },
      { op: 'upload', cmd: undefined, args: undefined },
      { op: 'invoke', cmd: 'vorelith_write_file_bytes', args: [{ upload: 1 }] },
    ]);
    const uploaded = (upload: number) =>
      posted
        .filter((message) => message.op === 'upload' && message.upload === upload)
        .map((message) => message.text)
        .join('');
    expect(uploaded(0)).toBe(text);
    expect(uploaded(1)).toBe('{}');
    expect(posted.map((message) => message.text?.length ?? 0).every((n) => n <= megabyte)).toBe(
      true,
    );
    expect(new Set(posted.map((message) => message.session)).size).toBe(1);
  });

  it('gives every page a session of its own', async () => {
    const first = injectBridge();
    const second = injectBridge();
    await first.bridge.invoke('vorelith_default_project', {});
    await second.bridge.invoke('vorelith_default_project', {});
    const [one, two] = [first.posted[0]?.session, second.posted[0]?.session];
    expect(one).toMatch(/^[0-9a-z]{4,}$/);
    expect(two).not.toBe(one);
  });

  it('resolves with the value of an answer and rejects with its error', async () => {
    const { bridge } = injectBridge((message) =>
      message.includes('vorelith_nope')
        ? '{"ok":false,"error":"command vorelith_nope not found"}'
        : '{"ok":true,"value":{"nx":10}}',
    );
    await expect(bridge.invoke('vorelith_compute_grid', {})).resolves.toEqual({ nx: 10 });
    await expect(bridge.invoke('vorelith_nope', {})).rejects.toBe(
      'command vorelith_nope not found',
    );
  });
});
