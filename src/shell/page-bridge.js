// The page's one surface to the desktop shell, injected at document start (docs/page-bridge.md).
(() => {
  'use strict';

  const channel = window.webkit.messageHandlers.vorelith;
  // The names below match the shell's app_description.hpp.
  const ASSET_URL_PREFIX = 'vorelith-asset://localhost/';
  const WINDOW_RESIZED_EVENT = 'vorelith://window-resized';
  const CLICKABLE =
    'button, a, input, select, textarea, [role="button"], [data-vorelith-drag-region="false"]';

  // event name -> listener entries, in registration order
  const listeners = new Map();

  async function post(message) {
    const reply = JSON.parse(await channel.postMessage(message));
    if (reply.ok) return reply.value;
    throw reply.error;
  }

  const call = (op, fields) => post(JSON.stringify({ op, ...fields }));

  // The longer texts of invoke arguments that the shell holds, by text: those of the last invoke that
  // had any, each with its number and the invoke that last sent it. The shell keeps the same account for
  // this page's session (its argument_pieces.hpp).
  const PIECE_MIN_LENGTH = 256;
  const session = Array.from(crypto.getRandomValues(new Uint32Array(4)), (n) => n.toString(36)).join('');
  const heldPieces = new Map();
  let nextPiece = 0;
  let invokes = 0;

  // After an invoke's envelope, each new piece's text follows as it is after this mark, which no JSON
  // text holds (bridge_request.hpp). A text that holds it is no JSON and goes as a plain part.
  const PIECE_TEXT_MARK = '\u0001';

  // An invoke message: the envelope, then the new pieces' texts. The arguments are one JSON text, or the
  // texts whose concatenation it is; of the latter, each longer text is sent once as a new piece
  // ([number] in the envelope) and afterwards as its number while the shell holds it. The parts are
  // joined once: appending them one by one takes several times as long.
  function invokeMessage(cmd, argsJson) {
    const envelope = `{"op":"invoke","cmd":${JSON.stringify(String(cmd))},"session":"${session}","args":[`;
    if (!Array.isArray(argsJson)) return `${envelope}${JSON.stringify(String(argsJson))}]}`;
    const invoke = ++invokes;
    const parts = new Array(argsJson.length);
    let pieceTexts = '';
    let anyPiece = false;
    for (let index = 0; index < argsJson.length; index++) {
      const text = String(argsJson[index]);
      const held = text.length < PIECE_MIN_LENGTH ? undefined : heldPieces.get(text);
      if (held) {
        held.invoke = invoke;
        parts[index] = held.piece;
        anyPiece = true;
      } else if (text.length < PIECE_MIN_LENGTH || text.includes(PIECE_TEXT_MARK)) {
        parts[index] = JSON.stringify(text);
      } else {
        const piece = nextPiece++;
        heldPieces.set(text, { piece, invoke });
        parts[index] = `[${piece}]`;
        pieceTexts += PIECE_TEXT_MARK + text;
        anyPiece = true;
      }
    }
    if (anyPiece) {
      for (const [text, held] of heldPieces) if (held.invoke !== invoke) heldPieces.delete(text);
    }
    return `${envelope}${parts.join(',')}]}${pieceTexts}`;
  }

  const invokeText = (cmd, argsJson) => post(invokeMessage(cmd, argsJson));

  // Arguments of megabytes (a picture's bytes) would hold the page for a second as one message: they go
  // to the shell in parts of this many characters, one message each, answered one after another, so
  // that the page draws its frames between them. The invoke then takes the whole text as its one part.
  const UPLOAD_PART_LENGTH = 1 << 20;
  let uploads = 0;
  async function invokeUploaded(cmd, argsJson) {
    const text = String(argsJson);
    const upload = uploads++;
    const head = `{"op":"upload","session":"${session}","upload":${upload}}${PIECE_TEXT_MARK}`;
    for (let at = 0; at < text.length; at += UPLOAD_PART_LENGTH) {
      await post(head + text.slice(at, at + UPLOAD_PART_LENGTH));
    }
    if (text.length === 0) await post(head);
    return post(
      `{"op":"invoke","cmd":${JSON.stringify(String(cmd))},"session":"${session}","args":[{"upload":${upload}}]}`,
    );
  }

  async function listen(event, handler) {
    let entries = listeners.get(event);
    if (!entries) {
      entries = new Set();
      listeners.set(event, entries);
    }
    const entry = { handler };
    entries.add(entry);
    if (entries.size === 1) await call('listen', { event });
    let listening = true;
    return async () => {
      if (!listening) return;
      listening = false;
      entries.delete(entry);
      if (entries.size === 0 && listeners.get(event) === entries) {
        listeners.delete(event);
        await call('unlisten', { event });
      }
    };
  }

  function emit(event, payloadJson) {
    const entries = listeners.get(event);
    if (!entries) return;
    const payload = JSON.parse(payloadJson);
    for (const entry of [...entries]) {
      try {
        entry.handler(payload);
      } catch (error) {
        console.error(error);
      }
    }
  }

  const freeze = (object) => Object.freeze(object);
  const api = freeze({
    invoke: (cmd, args = {}) => invokeText(cmd, JSON.stringify(args)),
    invokeJson: invokeText,
    invokeUploaded,
    listen,
    window: freeze({
      destroy: () => call('window.destroy'),
      minimize: () => call('window.minimize'),
      toggleMaximize: () => call('window.toggleMaximize'),
      isMaximized: () => call('window.isMaximized'),
      onResized: (handler) => listen(WINDOW_RESIZED_EVENT, () => handler()),
      startDragging: () => call('window.startDragging'),
      startResizeDragging: (direction) => call('window.startResizeDragging', { direction }),
    }),
    dialog: freeze({
      open: (options = {}) => call('dialog.open', { options }),
      save: (options = {}) => call('dialog.save', { options }),
      ask: (message, options = {}) => call('dialog.ask', { message, options }),
    }),
    opener: freeze({
      revealItemInDir: (path) => call('opener.revealItemInDir', { path }),
    }),
    assetUrl: (path) => ASSET_URL_PREFIX + encodeURIComponent(path),
  });

  Object.defineProperty(window, '__VORELITH_SHELL__', { value: true });
  Object.defineProperty(window, '__vorelith', { value: api });
  Object.defineProperty(window, '__vorelith_emit', { value: emit });

  // Window drag regions: a left press moves the window, a double click toggles maximize.
  document.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !(event.target instanceof Element)) return;
    const region = event.target.closest('[data-vorelith-drag-region]');
    if (!region || region.getAttribute('data-vorelith-drag-region') !== 'deep') return;
    if (event.target.closest(CLICKABLE)) return;
    event.preventDefault();
    const operation = event.detail === 2 ? 'window.toggleMaximize' : 'window.startDragging';
    call(operation).catch(() => {});
  });
})();
