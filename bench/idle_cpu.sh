#!/bin/sh
# CPU share of one core that an idle window costs: starts the game with the given arguments,
# lets it settle, then reads its user + system time over a fixed span from /proc.
# Usage: bench/idle_cpu.sh GAME_BINARY [game options...]   (needs DISPLAY, e.g. under Xvfb)
# SETTLE and SPAN (seconds) may be set in the environment.
set -eu
game=$1
shift
settle=${SETTLE:-4}
span=${SPAN:-10}
data=$(mktemp -d)
"$game" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep "$span"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$span" 'BEGIN { printf "%.1f%% of one core over %ss\n", 100 * (b - a) / hz / s, s }'
