#!/bin/sh
# A battle that plays itself is killed with SIGKILL at a few random moments; each time the game
# started again with --resume replays its record to the planning phase after the last action
# the record holds (the one it was in, or the next when the hero had already acted) or, when
# that action led onto a building, to its open panel. Then a damaged record is set aside with
# a message.
# usage: resume_after_kill.sh QUILLSTONE DIR
set -u
game=$1 dir=$2
status=0
rm -rf "$dir"
mkdir -p "$dir"
field() { sed -n "s/^  \"$1\": \\(.*\\),\$/\\1/p" "$2"; }
for n in 1 2 3; do
    d="$dir/kill$n"
    mkdir -p "$d"
    "$game" --headless --autoplay --scene World1-3-1 --seed $((n + 4)) --difficulty 2 --frames 1000000 \
        --data-dir "$d/data" --dump-state "$d/killed.json" >"$d/killed.out" 2>&1 &
    pid=$!
    # A moment between 3 and 9 seconds in: the first turns are played by then (on a fast machine
    # the run may be in its next stage, which the record carries on).
    sleep $((3 + $(od -An -N1 -tu1 /dev/urandom) % 7))
    kill -KILL $pid
    wait $pid 2>/dev/null
    record="$d/data/battle.record"
    [ -f "$record" ] || { echo "kill $n: no record was kept"; status=1; continue; }
    cp "$record" "$d/record.txt"
    acts=$(grep -c '^[0-9]* [0-9]* [0-9]* [0-9.]* act$' "$record")  # over every stage of the run
    killedTurn=$(field turn "$d/killed.json")
    if ! "$game" --headless --resume --data-dir "$d/data" --dump-state "$d/resumed.json" >"$d/resumed.out" 2>&1; then
        echo "kill $n: the resume failed"; cat "$d/resumed.out"; status=1; continue
    fi
    turn=$(field turn "$d/resumed.json") planning=$(field planning "$d/resumed.json")
    panels=$(sed -n 's/^  "panels": \(.*\)$/\1/p' "$d/resumed.json")
    echo "kill $n: killed in turn $killedTurn ($(field round "$d/killed.json"), planning $(field planning "$d/killed.json")), $acts actions on record, resumed in turn $turn, planning $planning, panels $panels"
    if [ "$planning" = true ]; then
        [ "$turn" -eq $((acts + 1)) ] || { echo "kill $n: wanted the planning phase of turn $((acts + 1))"; status=1; }
    elif ! printf '%s' "$panels" | grep -q -e ChestPanel -e FairPanel -e SmithyPanel || [ "$turn" -ne "$acts" ]; then
        echo "kill $n: wanted the planning phase of turn $((acts + 1)) or a building panel of turn $acts"; status=1
    fi
    if [ "$turn" -lt "$killedTurn" ] || [ "$turn" -gt $((killedTurn + 1)) ]; then
        echo "kill $n: turn $killedTurn was being played"; status=1
    fi
done
# A damaged record is moved aside, and the game says it cannot resume.
d="$dir/damaged"
mkdir -p "$d/data"
printf 'quillstone-record 1\ncontent x\nseed 1\n0 1 0 0.2 jump\n' >"$d/data/battle.record"
"$game" --headless --resume --data-dir "$d/data" >"$d/out" 2>&1 && { echo "a damaged record was resumed"; status=1; }
[ -f "$d/data/battle.record.damaged" ] || { echo "the damaged record was not set aside"; ls "$d/data"; status=1; }
grep -q "battle.record: line 4: unknown decision" "$d/data/Log.txt" || { echo "the log does not name the damage"; status=1; }
exit $status
