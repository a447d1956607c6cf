#!/usr/bin/env bash
# The fuzz step of the continuous integration, which gives the same answer
# for the same commit: every target of a build made with -DMACROGAME_FUZZ=ON
# replays its seed corpus and its regressions, then makes a bounded run from
# a fixed seed for a fixed count of executions, one process per target and
# no time limit that could decide the outcome. It prints the figures of each
# target (executions, coverage, features, the inputs it kept and a digest of
# them), which are the same on every run of the same commit. The page's zip
# reader, fuzzed under Node.js (fuzz/world_zip_fuzz.js), runs beside them
# from the same seed for its count. Fails when an input breaks a target's
# checks, crashes, leaks, or takes longer than the generous -timeout that
# only catches hangs; the input is kept outside the source tree, to become a
# regression input.
#
# Every folder fuzz/corpus/<target> is a target, run by the program
# fuzz_<target> of the build. fuzz/gate-runs lists the executions of the
# targets that make more or fewer than the default.
#
# Usage: tools/fuzz-gate.sh BUILD_DIR
# Environment:
#   MACROGAME_FUZZ_GATE_SEED  the seed of every bounded run (default 1)
#   MACROGAME_FUZZ_JOBS       targets run at once (default: the processors)
#   MACROGAME_FUZZ_OUT        where the run's files go (default: a new
#                             directory under the temporary directory)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(realpath "$1")"
SEED="${MACROGAME_FUZZ_GATE_SEED:-1}"
JOBS="${MACROGAME_FUZZ_JOBS:-$(nproc)}"
HANG_SECONDS=120

source tools/fuzz-common.sh macrogame-fuzz-gate

runs_of() {
  local runs
  runs="$(awk -v t="$1" '$1 == t { print $2 }' fuzz/gate-runs)"
  echo "${runs:-$(awk '$1 == "default" { print $2 }' fuzz/gate-runs)}"
}

# The committed inputs of a target in one order whatever the file system
# lists first: libFuzzer shuffles them with its seeded generator, so the
# order it is given decides the run as much as the seed.
committed_inputs() {
  local dirs=("fuzz/corpus/$1")
  [[ -d "fuzz/regressions/$1" ]] && dirs+=("fuzz/regressions/$1")
  find "${dirs[@]}" -type f | LC_ALL=C sort
}

# Each committed input once, as the test suite runs them, then the bounded
# run into an empty corpus of its own: the committed seeds stay as they are.
# Without -use_cmp=0 the run would differ from one start to the next: the
# comparisons libFuzzer takes values from to mutate with include those of
# pointers, which the address space's randomisation changes.
run_target_at() {
  local name="${TARGETS[$1]}"
  local program="$BUILD/fuzz_$name"
  local inputs=()
  mapfile -t inputs < <(committed_inputs "$name")
  has_program "$name" || return 1
  TMPDIR="$SCRATCH" "$program" -timeout="$HANG_SECONDS" -artifact_prefix="$OUT/$name-replay-" "${inputs[@]}" >"$OUT/$name.replay.log" 2>&1 ||
    { touch "$OUT/$name.replay-failed"; return 1; }
  (IFS=, && printf '%s' "${inputs[*]}") >"$OUT/$name.seeds"  # libFuzzer reads a newline as part of a name
  rm -rf "$OUT/$name-corpus"
  mkdir -p "$OUT/$name-corpus"
  TMPDIR="$SCRATCH" "$program" -seed="$SEED" -runs="$(runs_of "$name")" -timeout="$HANG_SECONDS" -reload=0 -use_cmp=0 -print_final_stats=1 \
    -dict=fuzz/fuzz.dict -artifact_prefix="$OUT/$name-" -seed_inputs="@$OUT/$name.seeds" "$OUT/$name-corpus" \
    >"$OUT/$name.log" 2>&1
}

echo "${#TARGETS[@]} targets, $JOBS at once, seed $SEED; their files go to $OUT"
started=$SECONDS
start_zip_fuzzer "$SEED" "$(runs_of world_zip)"
run_targets "$JOBS" run_target_at
wait_zip_fuzzer

# The figures of the run's last line, "#5000 DONE cov: 583 ft: 1204 corp: 61/42Kb ...".
figure() { sed -n "s/^#[0-9]*[[:space:]]*DONE.* $2: *\([0-9]*\).*/\1/p" "$OUT/$1.log" | tail -1; }

printf '\n%-10s %7s %11s %7s %7s %7s %9s  %s\n' target replayed executions cov ft kept digest result
for name in "${TARGETS[@]}"; do
  replayed="$(committed_inputs "$name" | wc -l)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$name.log" 2>/dev/null | tail -1)"
  kept='?' digest='?'
  if [[ -d "$OUT/$name-corpus" ]]; then
    kept="$(find "$OUT/$name-corpus" -type f | wc -l)"
    digest="$(find "$OUT/$name-corpus" -type f -printf '%f\n' | LC_ALL=C sort | sha256sum | cut -c1-8)"
  fi
  printf '%-10s %7s %11s %7s %7s %7s %9s  %s\n' "$name" "$replayed" "${runs:-?}" "$(figure "$name" cov)" \
    "$(figure "$name" ft)" "$kept" "$digest" "$(result_of "$name")"
done
zip_runs="$(zip_executions)"
printf '%-10s %7s %11s %7s %7s %7s %9s  %s\n' world_zip - "${zip_runs:-?}" - - - - "$(result_of world_zip)"
grep '^world_zip: ' "$OUT/world_zip.log" || true
echo "($((SECONDS - started)) s)"

for name in "${FAILED[@]}"; do
  echo
  echo "---------- $name ----------"
  if [[ -f "$OUT/$name.replay-failed" ]]; then
    grep '^Running:' "$OUT/$name.replay.log" | tail -1  # the input that broke it
    grep -E 'fuzz target|ERROR|SUMMARY' "$OUT/$name.replay.log" || tail -20 "$OUT/$name.replay.log"
  else
    grep -E 'no program|fuzz target|ERROR|SUMMARY|Test unit written' "$OUT/$name.log" || tail -20 "$OUT/$name.log"
  fi
done
finish
