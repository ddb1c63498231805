#!/usr/bin/env bash
# The path users hear: a private PulseAudio server with a null sink, the default device
# pointed at it, a sentence read through the speech layer and the sink's monitor recorded.
# Then the server is killed (once stopped instead) in the middle of a read-out, which must
# end with a failure instead of waiting for ever, and a read-out after a restart plays again.
set -euo pipefail
voices=$1
say=$2
regsvr=$3
library=$4
for tool in pulseaudio parec sox; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run PULSE_RUNTIME_PATH=$work/run
export PULSE_SERVER=unix:$work/run/native QT_QPA_PLATFORM=offscreen
unset NARRAVOX_AUDIO
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }
stop_server() { [ -s "$work/run/pid" ] && kill -9 "$(head -1 "$work/run/pid")" 2>/dev/null || true; }
trap 'stop_server; rm -rf "$work"' EXIT

# --daemonize returns once the server is ready (it reports back through a pipe), so no
# waiting for the socket is needed; the pid file in the private folder names it.
start_server() {
    rm -f "$work/run/pid"
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes --system=false \
        --disable-shm=yes -L "module-null-sink sink_name=narravox_test" \
        -L "module-native-protocol-unix socket=$work/run/native auth-anonymous=1" \
        --log-target=file:"$work/pulse.log" 2>>"$work/pulse.log" ||
        { cat "$work/pulse.log" >&2; fail "the sound server did not start"; }
}

. "$(dirname "$0")/sink-recording.sh"

sentence="The quick brown fox jumps over the lazy dog, and the sound server hears every word."
NARRAVOX_AUDIO=wav:$work/expected.wav "$voices" --say "$sentence" >/dev/null
rate=$(soxi -r "$work/expected.wav")
expected=$(heard_ms "$work/expected.wav")

start_server
start_recording "$rate"
timeout 60 "$voices" --say "$sentence" >/dev/null || fail "reading through the sound server failed"
stop_recording
heard=$(heard_ms -t raw -r "$rate" -e signed -b 16 -c 1 "$work/heard.raw")
echo "speech: ${expected} ms rendered, ${heard} ms heard through the sound server"
[ "$heard" -gt 0 ] || fail "the recording is silent"
[ $((heard * 10)) -ge $((expected * 8)) ] && [ $((heard * 10)) -le $((expected * 12)) ] ||
    fail "heard ${heard} ms of speech, expected ${expected} ms ±20 %"

# Cut off in the middle: the read-out ends with a failure well before its text would end.
# "speaking with" comes once the server is reached, so it goes while the stream is set up
# or has just begun. $1: the signal for the server (KILL: it dies; STOP: it hangs, and
# the read-out gives up once the sound has stood still for the stall limit).
long=$(printf '%s ' "$sentence" "$sentence" "$sentence" "$sentence" "$sentence")
cut_off() {
    rm -f "$work/said"
    mkfifo "$work/said"
    timeout 60 "$voices" --say "$long" >"$work/said" 2>&1 &
    local reader=$! status rest
    exec 3<"$work/said"
    read -r -u 3 _ || fail "the read-out did not start" # "speaking with ...": under way
    kill -"$1" "$(head -1 "$work/run/pid")"
    rest=$(cat <&3)
    exec 3<&-
    wait $reader && status=0 || status=$?
    [ $status -eq 1 ] || fail "a read-out whose server got SIG$1 ended with $status ($rest)"
    [[ $rest == *"sound output was lost"* ]] || fail "no clear message after SIG$1: $rest"
}
cut_off KILL
start_server
cut_off STOP

# The server still stopped: it takes connections and never answers. A read-out then fails
# within the 3 s bound instead of the half minute libpulse waits for each of its clients
# (Qt's device lookup asked twice: 94 s in all). $1: the program, $2: its read-out's
# argument, $3: what says why.
silent_server() {
    local start=$SECONDS status
    timeout 60 "$1" "$2" "Nobody hears this." >"$work/silent.log" 2>&1 && status=0 || status=$?
    local took=$((SECONDS - start))
    echo "${1##*/} with a silent server: ended with $status after ${took} s"
    [ $status -eq 1 ] || fail "${1##*/} ended with $status with a silent server: $(cat "$work/silent.log")"
    [ $took -le 20 ] || fail "${1##*/} waited ${took} s for a silent server"
    grep -q "$3" "$work/silent.log" || fail "no reason given: $(cat "$work/silent.log")"
}
silent_server "$voices" --say "did not answer"
# Speech into a file needs no sound server, so a silent one changes nothing.
start=$SECONDS
NARRAVOX_AUDIO=wav:$work/silent.wav timeout 60 "$voices" --say "Into a file." >/dev/null 2>&1 ||
    fail "writing speech to a file failed with a silent sound server"
[ $((SECONDS - start)) -le 20 ] || fail "writing speech to a file waited $((SECONDS - start)) s"
stop_server

# The same through the library, the server killed while the sound plays: the character's
# read-out ends with the reason instead of waiting for the lost sound, and the next one,
# with the server back, plays again.
export XDG_CONFIG_HOME=$work/config NARRAVOX_SYSTEM_CONFIG_DIR=$work/etc
"$regsvr" "$library" >/dev/null
start_server
mkfifo "$work/says"
QT_LOGGING_RULES=narravox.speech.info=true timeout 60 "$say" "$long" >"$work/says" 2>&1 &
reader=$!
exec 4<"$work/says"
while read -r -u 4 line; do
    echo "$line" >>"$work/say.log"
    [[ $line == *"playing on the sound server"* ]] && break
done
stop_server
cat <&4 >>"$work/say.log"
exec 4<&-
wait $reader && status=0 || status=$?
[ $status -ne 124 ] || fail "the read-out waited for ever without its sound server"
grep -q "sound device was lost" "$work/say.log" || fail "no reason given: $(cat "$work/say.log")"

start_server
kill -STOP "$(head -1 "$work/run/pid")"
silent_server "$say" -- "sound server did not answer"
stop_server

start_server
timeout 60 "$voices" --say "Back again." >/dev/null || fail "no read-out after the server came back"
timeout 60 "$say" "Back again." >/dev/null 2>&1 || fail "no library read-out after the server came back"
echo "sound server ok"
