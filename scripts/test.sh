#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every suite: the C++ suites under AddressSanitizer
# and UBSan and again under ThreadSanitizer, a short run of each fuzz target, the front end's checks and
# unit tests, the end-to-end tests on the real program under Xvfb, the large-project benchmark in the real
# program and the benchmarks (which print their figures and ratios). Ends with one line:
# "N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
artifacts="$root/test-artifacts"
mkdir -p "$artifacts"

passed=0
failed=0
# What each failing suite printed about its failures, shown again at the end, just above the summary.
failures="$artifacts/failures.txt"
: >"$failures"
excerpt() { tee -a "$failures"; }
record() {  # name passed failed
  echo "== $1: $2 passed, $3 failed"
  passed=$((passed + $2))
  failed=$((failed + $3))
}
check() {  # name command...: one check that passes when the command succeeds
  local name=$1
  shift
  if "$@"; then record "$name" 1 0; else record "$name" 0 1; fi
}

if ! ./scripts/setup.sh; then
  echo "set-up failed"
  echo "0 passed, 1 failed"
  exit 1
fi

# C++: one debug build with the sanitizers (the program, the suites, the driver and the benchmarks).
if cmake --preset debug >"$artifacts/configure.log" 2>&1 && cmake --build --preset debug >"$artifacts/build.log" 2>&1; then
  record "C++ build" 1 0
  ctest_log="$artifacts/ctest.log"
  ctest --preset debug -j"$(nproc)" >"$ctest_log" 2>&1
  total=$(grep -oE 'tests failed out of [0-9]+' "$ctest_log" | grep -oE '[0-9]+$' | tail -n1)
  bad=$(grep -oE '[0-9]+ tests failed out of' "$ctest_log" | grep -oE '^[0-9]+' | tail -n1)
  if [ -n "$total" ] && [ -n "$bad" ]; then
    grep -E "\*\*\*Failed|\(Failed\)|SEGFAULT|Subprocess aborted|Timeout|Exception" "$ctest_log" | head -n 50 | excerpt
    record "C++ suites" $((total - bad)) "$bad"
  else
    tail -n 30 "$ctest_log" | excerpt
    record "C++ suites" 0 1
  fi
else
  tail -n 20 "$artifacts/configure.log" | excerpt
  grep -E -A8 "error|FAILED" "$artifacts/build.log" | head -n 80 | excerpt
  record "C++ build" 0 1
fi

# The suites again under ThreadSanitizer: the command worker, the dispatcher and the checks that spread
# over several threads. Address randomisation is off for it, since GCC 12's runtime refuses the high
# mappings of kernels with more random bits.
tsan_log="$artifacts/tsan.log"
if cmake --preset tsan >"$artifacts/tsan-configure.log" 2>&1 &&
  cmake --build --preset tsan --target vorelith_tests >"$artifacts/tsan-build.log" 2>&1; then
  TSAN_OPTIONS="exitcode=66" setarch "$(uname -m)" -R build/tsan/tests/vorelith_tests >"$tsan_log" 2>&1
  status=$?
  ok=$(grep -oE '^\[  PASSED  \] [0-9]+' "$tsan_log" | grep -oE '[0-9]+$')
  bad=$(grep -oE '^\[  FAILED  \] [0-9]+ tests?, listed below' "$tsan_log" | grep -oE '[0-9]+')
  races=$(grep -c 'WARNING: ThreadSanitizer' "$tsan_log")
  bad=$((${bad:-0} + races))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then bad=1; fi
  [ "$bad" -eq 0 ] || grep -E -A12 'WARNING: ThreadSanitizer|^\[  FAILED  \]' "$tsan_log" | head -n 80 | excerpt
  record "C++ suites under ThreadSanitizer" "${ok:-0}" "$bad"
else
  grep -E -A8 "error|FAILED" "$artifacts/tsan-configure.log" "$artifacts/tsan-build.log" | head -n 40 | excerpt
  record "C++ suites under ThreadSanitizer" 0 1
fi

# Fuzzing: each libFuzzer target for a short, fixed number of inputs (scripts/fuzz.sh runs longer ones).
for target in dispatch_request project_file csv_import leakage_table; do
  check "fuzz target $target" ./scripts/fuzz.sh --runs 20000 "$target"
done

# Front end: types, lint, formatting, unit tests.
if [ -f frontend/package.json ]; then
  check "front-end types" npm --prefix frontend run --silent typecheck
  check "front-end lint" npm --prefix frontend run --silent lint
  check "front-end formatting" npm --prefix frontend run --silent format:check
  vitest_json="$artifacts/vitest.json"
  rm -f "$vitest_json"
  # The command map is checked against the debug build's dispatch driver, which must be there.
  (cd frontend && VORELITH_DISPATCH="$root/build/debug/tests/vorelith-dispatch" npx vitest run --reporter=default --reporter=json --outputFile="$vitest_json" 2>&1 | tail -n 40)
  if [ -f "$vitest_json" ]; then
    read -r vp vf < <(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests, r.numFailedTests + (r.numRuntimeErrorTests||0))' "$vitest_json")
    record "front-end unit tests" "$vp" "$vf"
  else
    record "front-end unit tests" 0 1
  fi
fi

# End to end on the real program under Xvfb.
if [ -x tests/e2e/run.sh ] && [ -x build/debug/vorelith ]; then
  e2e_log="$artifacts/e2e.log"
  ASAN_OPTIONS=detect_leaks=0 tests/e2e/run.sh "$root/build/debug/vorelith" >"$e2e_log" 2>&1
  # The failures with their messages, else the end of the run.
  if grep -q "failing tests:" "$e2e_log"; then
    sed -n '/failing tests:/,$p' "$e2e_log" | grep -vE "^ +at (async |process|Test|Suite|node:)" | head -n 150 | excerpt
  else
    tail -n 20 "$e2e_log"
  fi
  summary=$(tail -n 1 "$e2e_log")
  if [[ $summary =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
    record "end-to-end tests" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  else
    record "end-to-end tests" 0 1
  fi
elif [ -d tests/e2e ]; then
  record "end-to-end tests" 0 1
fi

# The large-project benchmark on the real program, built for release as users get it: it passes when it
# runs to the end and prints its figures, which are not judged against their aims.
if [ -x tests/e2e/run-benchmark.sh ]; then
  figures="$artifacts/e2e/large-project-figures.txt"
  rm -f "$figures"
  if cmake --preset release >"$artifacts/release-configure.log" 2>&1 &&
    cmake --build --preset release --target vorelith vorelith-dispatch >"$artifacts/release-build.log" 2>&1; then
    tests/e2e/run-benchmark.sh "$root/build/release/vorelith" >"$artifacts/large-project-bench.log" 2>&1
    if [ -s "$figures" ]; then
      cat "$figures"
      record "large-project benchmark" 1 0
    else
      tail -n 30 "$artifacts/large-project-bench.log" | excerpt
      record "large-project benchmark" 0 1
    fi
  else
    grep -E -A8 "error|FAILED" "$artifacts/release-configure.log" "$artifacts/release-build.log" | head -n 40 | excerpt
    record "large-project benchmark" 0 1
  fi
fi

# Benchmarks: a release build, each program briefly; they print their times and ratios.
if ls bench/*.cpp >/dev/null 2>&1; then
  if cmake --preset bench >/dev/null 2>&1 && cmake --build --preset bench >"$artifacts/bench-build.log" 2>&1; then
    for program in build/bench/bench/bench_*; do
      check "benchmark $(basename "$program")" "$program" --benchmark_min_time=0.05
    done
  else
    tail -n 30 "$artifacts/bench-build.log" | excerpt
    record "benchmark build" 0 1
  fi
fi

if [ -s "$failures" ]; then
  echo "== what the failing suites printed, again:"
  head -n 200 "$failures"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
