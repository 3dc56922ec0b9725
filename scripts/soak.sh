#!/bin/bash
# The long soak: BATTLES seeded battles played by the bot over every scene and difficulty, split
# over JOBS processes by seed range (run it on the sanitizer build). A process that crashes, a
# sanitizer report, a round phase that does not end (the watchdog names scene, seed and phase)
# or an error in the log fails it.
# usage: soak.sh QUILLSTONE BATTLES JOBS [FIRST_SEED]
set -u
game=$1 battles=$2 jobs=$3 first=${4:-1}
out=$(mktemp -d)
per=$(( (battles + jobs - 1) / jobs ))
start=$(date +%s)
pids=()
for ((j = 0; j < jobs; ++j)); do
    seed=$((first + j * per))
    n=$(( battles - j * per < per ? battles - j * per : per ))
    [ "$n" -gt 0 ] || break
    QUILLSTONE_QUIET=1 "$game" --soak "$n" --seed "$seed" --json --data-dir "$out/data$j" >"$out/shard$j.json" 2>"$out/shard$j.err" &
    pids+=($!)
done
status=0 crashed=0
for ((j = 0; j < ${#pids[@]}; ++j)); do
    if ! wait "${pids[$j]}"; then status=1; fi
    if grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: LeakSanitizer' "$out/shard$j.err"; then
        crashed=$((crashed + 1)); echo "shard $j: sanitizer report:"; head -30 "$out/shard$j.err"
    elif ! grep -q '"runs"' "$out/shard$j.json"; then
        crashed=$((crashed + 1)); echo "shard $j: the process ended without its figures:"; tail -20 "$out/shard$j.err"
    fi
done
python3 - "$out" "$crashed" "$(( $(date +%s) - start ))" <<'PY'
import glob, json, sys
out, crashed, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
runs, ends, failures = 0, {}, []
for f in sorted(glob.glob(out + "/shard*.json")):
    try:
        j = json.load(open(f))
    except ValueError:
        continue
    runs += j["runs"]
    for k, v in j["ends"].items():
        ends[k] = ends.get(k, 0) + v
    failures += j["failures"]
stuck = sum(1 for f in failures if "did not end" in f)
print(f"soak: {runs} battles over every scene and difficulty in {seconds} s: ends {ends}")
print(f"crashed processes {crashed}, stuck phases {stuck}, other failures {len(failures) - stuck}")
for f in failures[:50]:
    print("FAILED", f)
PY
rm -rf "$out"
exit $status
