#!/bin/sh
# Starts one battle scene headless at each campaign difficulty and lets it play itself for a few
# hundred frames. Fails when a run exits non-zero, writes an error to the log, or never comes back
# to a second planning phase (a scene that stalls: no hero, a broken wave, a board that does not
# build). The rest stage keeps its turn counter still, so planning phases are counted, not turns.
# usage: scene_autoplay.sh QUILLSTONE DATA_DIR SCENE [FRAMES]
set -u
game=$1 data=$2 scene=$3 frames=${4:-1500}
status=0
mkdir -p "$data"
for diff in 1 2 3 4 5; do
    dir="$data/$scene-$diff"
    rm -rf "$dir"
    "$game" --headless --autoplay --seed 7 --difficulty "$diff" --scene "$scene" \
        --frames "$frames" --data-dir "$dir" >"$dir.out" 2>&1
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "$scene at difficulty $diff: exit code $rc"; cat "$dir.out"; status=1; continue
    fi
    log="$dir/Log.txt"
    if grep -n -A2 -e ' : Error : ' -e ' : Exception : ' "$log"; then
        echo "$scene at difficulty $diff: errors in the log above"; status=1
    fi
    if [ "$(grep -c '自动出牌 : ' "$log")" -lt 2 ]; then
        echo "$scene at difficulty $diff: the battle never came back to the hero"; tail -20 "$log"; status=1
    fi
done
exit $status
