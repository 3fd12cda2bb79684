#!/usr/bin/env bash
# Runs the large-project benchmark on the real program at $1 and prints its figures; the figures are
# also kept in test-artifacts/e2e/large-project-figures.txt. Opening the large project and the three
# phases take a few minutes, longer than the end-to-end suite gives one file.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
VORELITH_E2E_TEST_TIMEOUT_MS=480000 exec "$here/run.sh" "$1" large-project.bench.mjs
