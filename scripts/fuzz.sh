#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang 19, AddressSanitizer, UBSan) and runs each on a fresh
# corpus grown from its seeds:
#   scripts/fuzz.sh SECONDS [TARGET...]     each target for SECONDS seconds
#   scripts/fuzz.sh --runs N [TARGET...]    each target for N inputs, with a fixed seed (the test command's run)
# Targets: dispatch_request project_file csv_import leakage_table (all when none is named). A finding is
# kept under test-artifacts/fuzz/TARGET/; it becomes a fixture under tests/fixtures/fuzz/ (a seed of every
# target from then on) and a regression test. Exits non-zero when a target finds anything.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() {
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...] | scripts/fuzz.sh --runs N [TARGET...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
if [ "$1" = "--runs" ]; then
  [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] || usage
  limit=(-runs="$2" -seed=1)
  shift 2
else
  [[ $1 =~ ^[0-9]+$ ]] || usage
  limit=(-max_total_time="$1")
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dispatch_request project_file csv_import leakage_table)

seeds_of() {
  case $1 in
    dispatch_request) echo "$root/tests/fuzz/seeds/dispatch_request" ;;
    project_file) echo "$root/tests/fixtures/project" ;;
    csv_import) echo "$root/tests/fixtures/exchange" ;;
    leakage_table) echo "$root/tests/fuzz/seeds/leakage_table" ;;
    *) return 1 ;;
  esac
}

if ! { cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null; }; then
  echo "fuzz build failed" >&2
  exit 1
fi

status=0
for target in "${targets[@]}"; do
  seeds=$(seeds_of "$target") || { echo "unknown fuzz target: $target" >&2; status=1; continue; }
  work="$root/test-artifacts/fuzz/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  # The first corpus folder receives the inputs found; the seeds and the earlier findings stay as they are.
  if "$root/build/fuzz/tests/fuzz/fuzz_$target" "${limit[@]}" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds" "$root/tests/fixtures/fuzz" \
    >"$work/log.txt" 2>&1; then
    echo "fuzz $target: $(grep -oE 'stat::number_of_executed_units: [0-9]+' "$work/log.txt" | grep -oE '[0-9]+$') inputs, no finding"
  else
    echo "fuzz $target: finding, see $work/"
    grep -E "ERROR|check failed|SUMMARY" "$work/log.txt" | head -n 5
    status=1
  fi
done
exit $status
