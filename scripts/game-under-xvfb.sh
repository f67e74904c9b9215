# Sourced by the scripts/measure-*.sh scripts: runs the real game under its own
# Xvfb (no GPU: the display driver draws in software) in a scratch folder with
# the stand-in assets, with the flip logger loaded into it (and `preload`, when
# set: more modules to load). Set `name` (for messages), `build` and `screen`
# (WIDTHxHEIGHT) first; after StartGameUnderXvfb, $work is the scratch folder,
# $display the X display, $game the game's process and $work/flips the flip
# log, written when the game ends (EndGame); StopXvfb ends the X server.

[ -x "$build/shmup" ] && [ -x "$build/shmup-headless" ] && [ -d "$build/assets/bmp" ] &&
    [ -f "$build/libshmup-flip-log.so" ] && [ -x "$build/shmup-focus-away" ] ||
    { echo "$name: build the game and its tools first (./test.sh)"; exit 1; }
command -v Xvfb >/dev/null || { echo "$name: Xvfb is needed (run ./test.sh first)"; exit 1; }

work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/game"
for folder in bmp snd mp3 mid; do
    ln -s "$build/assets/$folder" "$work/game/$folder"
done

# The autoplayer's whole game, played headless, leaves its "replay.dat": the
# title's demo then plays stage 1.
PlaceWholeGameReplay() {
    "$build/shmup-headless" --dir "$work/game" --input tests/replays/autoplay_game.pad \
        --frames 41155 >/dev/null
    rm -f "$work/game/score.dat"
}

StartGameUnderXvfb() {
    # -displayfd: the server picks a free display and tells its number.
    rm -f "$work/display"
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 2>/dev/null &
    xserver=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "$name: Xvfb did not start"; exit 1; }
    display=:$(cat "$work/display")
    (cd "$work/game" && DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work \
        SHMUP_FLIP_LOG=$work/flips LD_PRELOAD=$build/libshmup-flip-log.so${preload:+:$preload} \
        exec "$build/shmup") &
    game=$!
}

# Ends the game as a window manager or a logout would; the flip log is then
# complete.
EndGame() {
    kill -TERM "$game"
    wait "$game" || true
    game=
    [ -s "$work/flips" ] || { echo "$name: the game showed no frame"; exit 1; }
}

StopXvfb() {
    kill "$xserver"
    wait "$xserver" || true
    xserver=
}
