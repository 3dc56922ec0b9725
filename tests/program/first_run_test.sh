#!/bin/sh
# What a new player meets on the first runs: a shell without a display, a machine without a
# sound card, a second start on the same data folder, a folder that cannot be written.
# Usage: first_run_test.sh QUILLSTONE CASE SCRATCH
set -u
bin=$1
case_name=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; [ -f "$scratch/out" ] && sed 's/^/  | /' "$scratch/out"; exit 1; }

case "$case_name" in
no-display)
    # A remote shell: no X, no Wayland, no runtime folder; the program must neither hang nor
    # pretend to run in some invisible window.
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
        timeout 20 "$bin" --data-dir "$scratch/data" >"$scratch/out" 2>&1
    rc=$?
    [ $rc -eq 1 ] || fail "exit code $rc, wanted 1"
    grep -q "cannot open a window" "$scratch/out" || fail "no word of the missing window"
    grep -q "Run with --headless" "$scratch/out" || fail "no hint of --headless"
    ! grep -q "XDG_RUNTIME_DIR" "$scratch/out" || fail "a library's complaint reached the player"
    ;;
quiet-sound)
    # Sound through ALSA on a machine that may have no card: only our own line may speak of it.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa QUILLSTONE_QUIET=0 \
        timeout 20 "$bin" --frames 5 --data-dir "$scratch/data" >"$scratch/out" 2>&1
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc, wanted 0"
    ! grep -q "ALSA lib" "$scratch/out" || fail "ALSA's own lines were printed"
    grep -q -e "playing silently" -e "sound through" "$scratch/out" || fail "no line about the sound"
    ;;
second-instance)
    "$bin" --headless --frames 100000000 --data-dir "$scratch/data" >/dev/null 2>&1 &
    first=$!
    i=0
    while [ ! -s "$scratch/data/quillstone.lock" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
    [ -s "$scratch/data/quillstone.lock" ] || { kill -9 $first; fail "the first run never took the folder"; }
    timeout 20 "$bin" --headless --frames 5 --data-dir "$scratch/data" >"$scratch/out" 2>&1
    rc=$?
    # A game killed by the system leaves its lock file behind, but not its lock.
    kill -9 $first
    wait $first 2>/dev/null
    [ $rc -eq 1 ] || fail "second run: exit code $rc, wanted 1"
    grep -q "already running on the data folder" "$scratch/out" || fail "second run: no word of the first"
    [ -f "$scratch/data/quillstone.lock" ] || fail "the lock file was expected to outlive the killed run"
    timeout 20 "$bin" --headless --frames 5 --data-dir "$scratch/data" >"$scratch/out" 2>&1
    rc=$?
    [ $rc -eq 0 ] || fail "after the kill: exit code $rc, wanted 0 (a stale lock?)"
    ;;
read-only)
    mkdir -p "$scratch/data"
    chmod 555 "$scratch/data"
    run_as=""
    # Root writes anywhere: play the part of an ordinary user for this one run.
    if [ "$(id -u)" -eq 0 ]; then run_as="setpriv --reuid=65534 --regid=65534 --clear-groups"; fi
    $run_as timeout 20 "$bin" --headless --frames 30 --scene TestStage1 --data-dir "$scratch/data" >"$scratch/out" 2>&1
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc, wanted 0: the game goes on without saving"
    n=$(grep -c "cannot be written" "$scratch/out")
    [ "$n" -eq 1 ] || fail "said $n times that nothing is saved, wanted once"
    [ -z "$(ls -A "$scratch/data")" ] || fail "something was written into the read-only folder"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
