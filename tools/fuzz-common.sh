# shellcheck shell=bash
# Shared steps of tools/fuzz-gate.sh and tools/run-fuzzers.sh: the targets,
# the run's directory and running the targets side by side. Sourced from
# the project root after BUILD is set, not run.

# Every folder fuzz/corpus/<target> is a target, in one order.
mapfile -t TARGETS < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)

# Where the run's files go: MACROGAME_FUZZ_OUT, or a new directory under the
# temporary directory named after $1; never inside the source tree.
OUT="${MACROGAME_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")}"
OUT="$(realpath -m "$OUT")"
case "$OUT/" in
  "$PWD"/*) echo "MACROGAME_FUZZ_OUT must be outside the source tree: $OUT" >&2; exit 2 ;;
esac
mkdir -p "$OUT"

# The temporary directory of the targets, where they make their worlds: a
# tmpfs where there is one. There the syncs of every write cost nothing, and
# a directory lists its entries in the order they were made, whatever their
# names; on ext4 the export's runs differ from one start to the next, as its
# temporary files have random names.
SCRATCH="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then SCRATCH=/dev/shm; fi

# Whether the build has the program of target $1; when not, its log says so.
has_program() {
  [[ -x "$BUILD/fuzz_$1" ]] && return 0
  echo "no program $BUILD/fuzz_$1 for fuzz/corpus/$1" >"$OUT/$1.log"
  return 1
}

# How many of the processes named still run.
still_running() {
  local pid n=0
  for pid in "$@"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
  echo "$n"
}

# Runs `$2 INDEX` for each target's index, at most $1 at once (whatever
# else runs beside them); the targets whose run failed go to FAILED.
run_targets() {
  local at_once="$1" run="$2" i pids=()
  for i in "${!TARGETS[@]}"; do
    while (($(still_running "${pids[@]}") >= at_once)); do sleep 1; done
    "$run" "$i" &
    pids+=("$!")
  done
  FAILED=()
  for i in "${!TARGETS[@]}"; do
    wait "${pids[$i]}" || FAILED+=("${TARGETS[$i]}")
  done
}

# The page's zip reader's fuzzer under Node.js (fuzz/world_zip_fuzz.js),
# started beside the targets with its arguments SEED COUNT [SECONDS];
# ZIP_PID is its process, empty without Node.js.
start_zip_fuzzer() {
  ZIP_PID=
  if ! command -v node >/dev/null; then
    echo "no Node.js: the zip reader's fuzzer left out" >"$OUT/world_zip.log"
    return 0
  fi
  MACROGAME_FUZZ_OUT="$OUT" node fuzz/world_zip_fuzz.js "$@" >"$OUT/world_zip.log" 2>&1 &
  ZIP_PID=$!
}

# Waits for it; its failure is one of FAILED.
wait_zip_fuzzer() {
  if [[ -n "$ZIP_PID" ]] && ! wait "$ZIP_PID"; then FAILED+=(world_zip); fi
}

# Its executions, from its line "world_zip: N executions from seed S: ...".
zip_executions() { sed -n 's/^world_zip: \([0-9]*\) executions.*/\1/p' "$OUT/world_zip.log"; }

# "ok", or where to look when the target failed.
result_of() {
  if [[ " ${FAILED[*]} " == *" $1 "* ]]; then echo "FAILED, see $OUT/$1.log"; else echo ok; fi
}

# Ends the run with the advice for what it kept, when a target failed.
finish() {
  if ((${#FAILED[@]} > 0)); then
    echo
    echo "Keep each input as fuzz/regressions/<target>/<name> once the fault is mended." >&2
    exit 1
  fi
}
