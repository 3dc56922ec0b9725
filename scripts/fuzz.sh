#!/bin/bash
# Runs each libFuzzer target for SECONDS (in parallel, JOBS at a time), starting from its seed
# corpus in fuzz/corpus and growing a working corpus under build/fuzz/runs. A crash leaves its
# input in build/fuzz/runs/crash-<target>-*; once the fault is fixed, keep it in fuzz/corpus.
# usage: fuzz.sh SECONDS JOBS
set -u
seconds=$1 jobs=$2
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/fuzz/fuzz
work=$root/build/fuzz/runs
status=0
running=0
for target in fuzz_record fuzz_input_script fuzz_save_file fuzz_content_asset; do
    mkdir -p "$work/$target"
    (
        cd "$work" || exit 1
        if "$bin/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/crash-$target-" \
            "$work/$target" "$root/fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
            echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$') runs in $seconds s, no crash"
        else
            echo "$target: FAILED, see $work/$target.log"; grep -m5 -e 'ERROR' -e 'SUMMARY' "$work/$target.log"; exit 1
        fi
    ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n || status=1; running=$((running - 1)); fi
done
while [ "$running" -gt 0 ]; do wait -n || status=1; running=$((running - 1)); done
exit $status
