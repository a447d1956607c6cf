#!/usr/bin/env bash
# Runs every fuzz target of a build made with -DMACROGAME_FUZZ=ON on its
# seed corpus for a bounded time, several at once, and prints the
# executions of each. Fails when a target found an input that breaks its
# checks, a crash, a sanitizer report, a leak or an input that takes more
# than ten seconds; the input is kept, to become a regression input. The
# page's zip reader, fuzzed under Node.js (fuzz/world_zip_fuzz.js), runs
# beside them from a random seed for as long as each target.
# Everything a run leaves (logs, new inputs, the inputs that broke a
# target) goes to a directory outside the source tree.
#
# Usage: tools/run-fuzzers.sh BUILD_DIR
# Environment:
#   MACROGAME_FUZZ_SECONDS  the wall time of all targets together (default 120)
#   MACROGAME_FUZZ_JOBS     targets run at once (default: the processors)
#   MACROGAME_FUZZ_OUT      where the run's files go (default: a new
#                           directory under the temporary directory)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(realpath "$1")"
TOTAL="${MACROGAME_FUZZ_SECONDS:-120}"
JOBS="${MACROGAME_FUZZ_JOBS:-$(nproc)}"

mapfile -t TARGETS < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
ROUNDS=$(((${#TARGETS[@]} + JOBS - 1) / JOBS))
SECONDS_EACH=$((TOTAL / ROUNDS))
OUT="${MACROGAME_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/macrogame-fuzz.XXXXXX")}"
OUT="$(realpath -m "$OUT")"
case "$OUT/" in
  "$PWD"/*) echo "MACROGAME_FUZZ_OUT must be outside the source tree: $OUT" >&2; exit 2 ;;
esac
mkdir -p "$OUT"
echo "${#TARGETS[@]} targets, $JOBS at once, $SECONDS_EACH s each; the inputs they find go to $OUT"

# New inputs go to a copy of the corpus: the committed seeds stay as they are.
run_target() {
  local name="$1"
  mkdir -p "$OUT/$name-corpus"
  "$BUILD/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 -dict=fuzz/fuzz.dict \
    -artifact_prefix="$OUT/$name-" "$OUT/$name-corpus" "fuzz/corpus/$name" >"$OUT/$name.log" 2>&1
}

pids=()
for name in "${TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
  run_target "$name" &
  pids+=("$!")
done
node_pid=
if command -v node >/dev/null; then
  MACROGAME_FUZZ_OUT="$OUT" node fuzz/world_zip_fuzz.js random 1000000000 "$SECONDS_EACH" >"$OUT/world_zip.log" 2>&1 &
  node_pid=$!
fi
failed=()
for i in "${!TARGETS[@]}"; do
  wait "${pids[$i]}" || failed+=("${TARGETS[$i]}")
done
if [[ -n "$node_pid" ]] && ! wait "$node_pid"; then failed+=(world_zip); fi

printf '\n%-10s %12s %10s  %s\n' target executions "per s" result
for name in "${TARGETS[@]}"; do
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$name.log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$OUT/$name.log" | tail -1)"
  result=ok
  if [[ " ${failed[*]} " == *" $name "* ]]; then result="FAILED, see $OUT/$name.log"; fi
  printf '%-10s %12s %10s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
done
if [[ -n "$node_pid" ]]; then
  result=ok
  if [[ " ${failed[*]} " == *" world_zip "* ]]; then result="FAILED, see $OUT/world_zip.log"; fi
  printf '%-10s %12s %10s  %s\n' world_zip "$(sed -n 's/^world_zip: \([0-9]*\) executions.*/\1/p' "$OUT/world_zip.log")" - "$result"
fi

if ((${#failed[@]} > 0)); then
  for name in "${failed[@]}"; do
    echo
    echo "---------- $name ----------"
    grep -E 'fuzz target|ERROR|SUMMARY|Test unit written' "$OUT/$name.log" || tail -20 "$OUT/$name.log"
  done
  echo
  echo "Keep each input as fuzz/regressions/<target>/<name> once the fault is mended." >&2
  exit 1
fi
