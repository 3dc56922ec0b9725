#!/bin/bash
# Runs each libFuzzer target for SECONDS (in parallel, JOBS at a time), starting from its seed
# corpus in fuzz/corpus and growing a working corpus under build/fuzz/runs. A crash, a hang
# (one input over 60 s) or a finding of the target itself leaves its input in
# build/fuzz/runs/crash-<target>-* (timeout-, oom-, leak-); once the fault is fixed, keep it in
# fuzz/corpus. The targets for content files use fuzz/content.dict, the names the content uses
# (made from the shipped files).
# usage: fuzz.sh SECONDS JOBS [TARGET...]   (default: every target)
set -u
seconds=$1 jobs=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/fuzz/fuzz
work=$root/build/fuzz/runs
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_record fuzz_input_script fuzz_save_file fuzz_content_asset
             fuzz_card fuzz_state fuzz_unit_template fuzz_enemy_config fuzz_building_config fuzz_scene)
fi
status=0
running=0
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    extra=()
    case $target in fuzz_record | fuzz_input_script | fuzz_save_file) ;; *) extra=(-dict="$root/fuzz/content.dict") ;; esac
    # These play a battle with each file they take: the leak check after each input would run
    # the battle a second time and scan the whole heap, for a third of the inputs.
    case $target in fuzz_card | fuzz_state | fuzz_unit_template | fuzz_enemy_config | fuzz_building_config | fuzz_scene) extra+=(-detect_leaks=0) ;; esac
    (
        cd "$work" || exit 1
        if "$bin/$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 "${extra[@]}" \
            -artifact_prefix="$work/crash-$target-" "$work/$target" "$root/fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
            echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$') runs in $seconds s, no crash"
        else
            echo "$target: FAILED, see $work/$target.log"
            grep -m5 -e 'ERROR' -e 'SUMMARY' -e 'fuzz finding' "$work/$target.log"
            exit 1
        fi
    ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n || status=1; running=$((running - 1)); fi
done
while [ "$running" -gt 0 ]; do wait -n || status=1; running=$((running - 1)); done
exit $status
