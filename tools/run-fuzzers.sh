#!/usr/bin/env bash
# The long exploring campaign: every fuzz target of a build made with
# -DMACROGAME_FUZZ=ON from its seed corpus and its regressions, from a
# random seed, for several minutes each, all processors shared among the
# targets (libFuzzer's -fork, each target's workers merging what they
# find). Prints the executions of each. Fails when a target found an input
# that breaks its checks, a crash, a sanitizer report, a leak, an input that
# takes more than ten seconds or one that exhausts the memory; the input is
# kept, to become a regression input. The page's zip reader, fuzzed under
# Node.js (fuzz/world_zip_fuzz.js), runs beside them from a random seed for
# as long as each target. Everything a run leaves (logs, new inputs, the
# inputs that broke a target) goes to a directory outside the source tree.
# Run it before a submission that touches a reader, the model or the commit
# code; the gate of the continuous integration is tools/fuzz-gate.sh.
#
# Usage: tools/run-fuzzers.sh BUILD_DIR
# Environment:
#   MACROGAME_FUZZ_SECONDS  the wall time of each target (default 300)
#   MACROGAME_FUZZ_JOBS     processors shared among the targets (default: all)
#   MACROGAME_FUZZ_OUT      where the run's files go (default: a new
#                           directory under the temporary directory)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(realpath "$1")"
SECONDS_EACH="${MACROGAME_FUZZ_SECONDS:-300}"
JOBS="${MACROGAME_FUZZ_JOBS:-$(nproc)}"

source tools/fuzz-common.sh macrogame-fuzz

# All targets at once when the processors suffice, the spare ones spread
# over the first targets; otherwise rounds of one worker a target.
AT_ONCE=$((${#TARGETS[@]} < JOBS ? ${#TARGETS[@]} : JOBS))
workers_of() { echo $((JOBS / AT_ONCE + ($1 < JOBS % AT_ONCE ? 1 : 0))); }
ROUNDS=$(((${#TARGETS[@]} + AT_ONCE - 1) / AT_ONCE))
echo "${#TARGETS[@]} targets on $JOBS processors, $SECONDS_EACH s each ($((ROUNDS * SECONDS_EACH)) s in all);" \
  "the inputs they find go to $OUT"

# The inputs that broke a target, as libFuzzer names them.
findings_of() {
  find "$OUT" -maxdepth 1 -type f \( -name "$1-crash-*" -o -name "$1-leak-*" -o -name "$1-timeout-*" -o -name "$1-oom-*" \)
}

# New inputs go to a copy of the corpus: the committed seeds stay as they are.
# Fork mode would pass over timeouts and exhausted memory unless told.
run_target_at() {
  local name="${TARGETS[$1]}" workers
  workers="$(workers_of $(($1 % AT_ONCE)))"
  local inputs=("fuzz/corpus/$name")
  [[ -d "fuzz/regressions/$name" ]] && inputs+=("fuzz/regressions/$name")
  has_program "$name" || return 1
  mkdir -p "$OUT/$name-corpus"
  TMPDIR="$SCRATCH" "$BUILD/fuzz_$name" -fork="$workers" -ignore_timeouts=0 -ignore_ooms=0 -max_total_time="$SECONDS_EACH" \
    -timeout=10 -dict=fuzz/fuzz.dict -artifact_prefix="$OUT/$name-" "$OUT/$name-corpus" "${inputs[@]}" \
    >"$OUT/$name.log" 2>&1 || return 1
  # An input kept is a finding, whatever the exit code said.
  [[ -z "$(findings_of "$name")" ]]
}

start_zip_fuzzer random 1000000000 "$SECONDS_EACH"
run_targets "$AT_ONCE" run_target_at
wait_zip_fuzzer

# Fork mode's last line of figures: "#123456: cov: 600 ft: 2000 corp: 300 exec/s 411 ... time: 301s ...".
figure() { sed -n "s/^#[0-9]*:.* $2:\? *\([0-9]*\).*/\1/p" "$OUT/$1.log" | tail -1; }

printf '\n%-10s %8s %12s %10s %7s %7s  %s\n' target workers executions "per s" cov ft result
for i in "${!TARGETS[@]}"; do
  name="${TARGETS[$i]}"
  runs="$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$OUT/$name.log" | tail -1)"
  time="$(figure "$name" time)"
  printf '%-10s %8s %12s %10s %7s %7s  %s\n' "$name" "$(workers_of $((i % AT_ONCE)))" "${runs:-?}" \
    "$((${runs:-0} / (${time:-0} > 0 ? ${time:-0} : 1)))" "$(figure "$name" cov)" "$(figure "$name" ft)" "$(result_of "$name")"
done

zip_runs="$(zip_executions)"
printf '%-10s %8s %12s %10s %7s %7s  %s\n' world_zip 1 "${zip_runs:-?}" "$((${zip_runs:-0} / SECONDS_EACH))" - - \
  "$(result_of world_zip)"

for name in "${FAILED[@]}"; do
  echo
  echo "---------- $name ----------"
  grep -E 'no program|fuzz target|ERROR|SUMMARY|Test unit written|CRASH|TIMEOUT|OOM' "$OUT/$name.log" || tail -20 "$OUT/$name.log"
  findings_of "$name"
done
finish
