#!/usr/bin/env bash
# CI under load: keeps every core busy with spinning processes of its own and runs .ci/run that
# many times (LOAD_RUNS, 3 by default), each in a fresh clone of this checkout's HEAD, as a new
# machine would. A test whose verdict depends on the machine's load fails here where a quiet
# machine passes. Not part of CI: it takes several times as long as a run alone.
#   tools/load_test.sh            # 3 runs beside one spinner a core
#   LOAD_RUNS=1 LOAD_SPINNERS=30 tools/load_test.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${LOAD_RUNS:-3}
spinners=${LOAD_SPINNERS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/quilvane-load-XXXXXX")
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
for ((i = 0; i < spinners; i++)); do
  bash -c 'while :; do :; done' &
  pids+=($!)
done
echo "load_test: $spinners spinners started; $runs runs of .ci/run in $work" >&2
passed=0
for ((run = 1; run <= runs; run++)); do
  clone="$work/run-$run"
  git clone --quiet --no-hardlinks "$here" "$clone"
  git -C "$clone" checkout --quiet "$(git -C "$here" rev-parse HEAD)"
  started=$SECONDS
  if (cd "$clone" && bash .ci/run) >"$work/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    result=passed
  else
    result=failed
    cp "$work/run-$run.log" "$here/load-test-run-$run.log"
  fi
  echo "load_test: run $run $result in $(((SECONDS - started) / 60)) min (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
  rm -rf "$clone"
done
echo "load_test: $passed of $runs runs passed; a failed run's log is load-test-run-N.log here" >&2
[[ $passed -eq $runs ]]
