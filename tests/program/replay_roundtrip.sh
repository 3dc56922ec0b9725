#!/bin/sh
# Plays seeded battles by themselves with --record, replays each record, and wants the same state
# dump at the end, and the replay's own record equal to the one it played. With `paced`, a
# record is also replayed on the 1/60 s clock and in the fast path, to the same end state.
# usage: replay_roundtrip.sh QUILLSTONE DIR MODE FRAMES SCENE:SEED:DIFFICULTY...
set -u
game=$1 dir=$2 mode=$3 frames=$4
shift 4
status=0
rm -rf "$dir"
mkdir -p "$dir"
for run in "$@"; do
    scene=${run%%:*} rest=${run#*:}
    seed=${rest%%:*} diff=${rest#*:}
    d="$dir/$scene-$seed-$diff"
    mkdir -p "$d"
    if ! "$game" --fast --autoplay --scene "$scene" --seed "$seed" --difficulty "$diff" --frames "$frames" \
        --record "$d/record.txt" --dump-state "$d/original.json" --data-dir "$d/a" >"$d/original.out" 2>&1; then
        echo "$run: the recorded run failed"; cat "$d/original.out"; status=1; continue
    fi
    if [ "$(grep -c ' act$' "$d/record.txt")" -lt 2 ]; then
        echo "$run: fewer than two turns were played"; cat "$d/record.txt"; status=1
    fi
    if [ "$mode" = paced ]; then
        # To the planning phase after the last decision, once on each clock.
        "$game" --headless --replay "$d/record.txt" --dump-state "$d/paced.json" --data-dir "$d/b" >"$d/paced.out" 2>&1 ||
            { echo "$run: the replay at normal speed failed"; cat "$d/paced.out"; status=1; continue; }
        "$game" --fast --replay "$d/record.txt" --dump-state "$d/fast.json" --data-dir "$d/c" >"$d/fast.out" 2>&1 ||
            { echo "$run: the fast replay failed"; cat "$d/fast.out"; status=1; continue; }
        diff -u "$d/paced.json" "$d/fast.json" || { echo "$run: the fast path ended elsewhere than normal speed"; status=1; }
        continue
    fi
    if ! "$game" --fast --replay "$d/record.txt" --frames "$frames" --record "$d/again.txt" \
        --dump-state "$d/replayed.json" --data-dir "$d/b" >"$d/replayed.out" 2>&1; then
        echo "$run: the replay failed"; cat "$d/replayed.out"; status=1; continue
    fi
    diff -u "$d/original.json" "$d/replayed.json" || { echo "$run: the replay ended in another state"; status=1; }
    cmp -s "$d/record.txt" "$d/again.txt" || { echo "$run: the replay's record differs"; diff "$d/record.txt" "$d/again.txt" | head; status=1; }
done
exit $status
