#!/usr/bin/env bash
# Runs the end-to-end tests (every *.test.mjs, or the files named after the program) against the program
# at $1, on a private Xvfb display.
# Screenshots go to test-artifacts/e2e/. The last line is "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

summary() {
  echo "$1 passed, $2 failed"
  [ "$2" -eq 0 ]
  exit
}

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 <path to the vorelith program> [test file...]" >&2
  summary 0 1
fi
binary=$(realpath "$1")
shift
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -d "$here/node_modules/selenium-webdriver" ]; then
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null) || summary 0 1
fi
# What a window manager sends for its close button: there is no window manager under Xvfb.
cc -O2 -o "$work/send-wm-delete" "$here/tools/send-wm-delete.c" $(pkg-config --cflags --libs x11) || summary 0 1
# Pictures of native dialogs, which the web view's screenshots leave out.
cc -O2 -o "$work/grab-window" "$here/tools/grab-window.c" $(pkg-config --cflags --libs x11) || summary 0 1

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log" >&2
  summary 0 1
fi

export DISPLAY=":$(head -n1 "$work/display")"
export VORELITH_E2E_BINARY="$binary"
export VORELITH_E2E_SEND_DELETE="$work/send-wm-delete"
export VORELITH_E2E_GRAB_WINDOW="$work/grab-window"
export GSETTINGS_BACKEND=memory
# No GPU here: GL is Mesa's software rasteriser, in which WebKit's GPU painting threads now and then
# crash (a segfault in swrast_dri.so, and the session ends as a page crash). Skia paints the same
# picture on the CPU, without those threads.
export WEBKIT_SKIA_ENABLE_CPU_RENDERING=1

cd "$here"
[ $# -gt 0 ] || set -- ./*.test.mjs
node --test --test-concurrency=1 --test-timeout="${VORELITH_E2E_TEST_TIMEOUT_MS:-180000}" \
  --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=tap --test-reporter-destination="$work/results.tap" \
  "$@"
passed=$(grep -oE '^# pass [0-9]+' "$work/results.tap" | grep -oE '[0-9]+$')
failed=$(grep -oE '^# fail [0-9]+' "$work/results.tap" | grep -oE '[0-9]+$')
# A test cancelled because its suite's set-up failed did not pass either.
cancelled=$(grep -oE '^# cancelled [0-9]+' "$work/results.tap" | grep -oE '[0-9]+$')
summary "${passed:-0}" "$((${failed:-1} + ${cancelled:-0}))"
