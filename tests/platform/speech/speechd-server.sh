#!/usr/bin/env bash
# Speech Dispatcher's voices on the path users hear: a private server (its own config
# folder and socket, the espeak-ng output module) playing into a private PulseAudio null
# sink. Its voices are listed through our registry, a sentence is read with one of them
# and the sink's monitor recorded: not silent, about as long as the speech. The server's
# marks give word events in text order (the speech tests, run against it). Then the server
# is killed in the middle of a read-out, which must end with a clear failure within 5 s,
# stopped (hung) in the middle of another, which must end with a failure too, and a
# read-out after a restart plays again.
set -euo pipefail
voices=$1
say=$2
regsvr=$3
library=$4
tests=$5
for tool in speech-dispatcher pulseaudio parec sox espeak-ng; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    { echo "SKIP: speech-dispatcher-espeak-ng is not installed (scripts/install-deps)"; exit 77; }
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run PULSE_RUNTIME_PATH=$work/run
export PULSE_SERVER=unix:$work/run/native QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$work/config NARRAVOX_SYSTEM_CONFIG_DIR=$work/etc
unset NARRAVOX_AUDIO NARRAVOX_SPEECH SPEECHD_ADDRESS
mkdir -p "$HOME" "$work/speechd/modules" "$work/log" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
fail() {
    echo "FAIL: $*" >&2
    tail -20 "$work"/log/*.log >&2 2>/dev/null || true
    exit 1
}
pid_of() { [ -s "$1" ] && head -1 "$1"; }
stop_speechd() {
    local pid
    pid=$(pid_of "$work/speechd.pid") || return 0
    # Its output module goes with it; both are ours alone.
    local module
    module=$(pgrep -P "$pid" || true)
    kill -9 "$pid" $module 2>/dev/null || true
    rm -f "$work/speechd.pid"
}
stop_pulse() { pid=$(pid_of "$work/run/pid") && kill -9 "$pid" 2>/dev/null || true; }
trap 'stop_speechd; stop_pulse; rm -rf "$work"' EXIT

pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes --system=false \
    --disable-shm=yes -L "module-null-sink sink_name=narravox_test" \
    -L "module-native-protocol-unix socket=$work/run/native auth-anonymous=1" \
    --log-target=file:"$work/log/pulse.log" 2>>"$work/log/pulse.log" ||
    fail "the sound server did not start"

cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/log"
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd/modules/" 2>/dev/null ||
    : >"$work/speechd/modules/espeak-ng.conf"
# As a daemon it returns once its socket listens (in the runtime folder, where clients
# look for it by default).
start_speechd() {
    speech-dispatcher -d -C "$work/speechd" -t 0 -P "$work/speechd.pid" -L "$work/log" \
        >>"$work/log/speechd-start.log" 2>&1 || fail "Speech Dispatcher did not start"
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || fail "Speech Dispatcher has no socket"
}
start_speechd

# Listed through the registry, beside our own engines: its US English voice.
"$voices" >"$work/voices.txt"
line=$(grep "^Speech Dispatcher (espeak-ng) .*(1033)" "$work/voices.txt" | head -1) ||
    fail "no US English voice of the espeak-ng module listed: $(grep -c . "$work/voices.txt") lines"
mode=$(grep -o '{[0-9A-F-]*}' <<<"$line")
echo "listed: $line"

. "$(dirname "$0")/sink-recording.sh"
sentence="The quick brown fox jumps over the lazy dog, and the sound server hears every word."
# The module speaks at espeak-ng's 170 words per minute when the rate is 0 (our default).
espeak-ng -v en-us -s 170 -w "$work/expected.wav" "$sentence"
expected=$(heard_ms "$work/expected.wav")

rate=22050
start_recording "$rate"
timeout 60 "$voices" --say "$sentence" "$mode" >"$work/said.txt" 2>&1 ||
    fail "reading through Speech Dispatcher failed: $(cat "$work/said.txt")"
stop_recording
heard=$(heard_ms -t raw -r $rate -e signed -b 16 -c 1 "$work/heard.raw")
echo "speech: ${expected} ms rendered by espeak-ng, ${heard} ms heard through Speech Dispatcher"
[ "$heard" -gt 0 ] || fail "the recording is silent"
[ $((heard * 10)) -ge $((expected * 7)) ] && [ $((heard * 10)) -le $((expected * 13)) ] ||
    fail "heard ${heard} ms of speech, expected ${expected} ms ±30 %"

# Word events from the module's marks, a stop, and the enumerator, against this server.
NARRAVOX_TEST_SPEECHD_MODE=$mode "$tests" --gtest_filter='SpeechdServer*' ||
    fail "the speech tests against the server failed"

# Through the library: the server killed while it speaks (it dies: its socket closes), then
# stopped (it hangs: its socket stays open and it says nothing). The read-out ends with the
# reason, after a dead server within 5 s, instead of waiting for speech that will not come.
"$regsvr" "$library" >/dev/null
long=$(printf '%s ' "$sentence" "$sentence" "$sentence" "$sentence" "$sentence")
cut_off() { # signal, reason expected, longest time allowed in ms
    rm -f "$work/says" "$work/say.log"
    mkfifo "$work/says"
    QT_LOGGING_RULES=narravox.speech.info=true timeout 60 "$say" --voice "$mode" "$long" \
        >"$work/says" 2>&1 &
    local reader=$! line status took signalled
    exec 4<"$work/says"
    while read -r -u 4 line; do
        echo "$line" >>"$work/say.log"
        [[ $line == *"Speech Dispatcher speaks"* ]] && break
    done
    signalled=$(date +%s%N)
    kill -"$1" "$(pid_of "$work/speechd.pid")"
    cat <&4 >>"$work/say.log"
    exec 4<&-
    wait $reader && status=0 || status=$?
    took=$((($(date +%s%N) - signalled) / 1000000))
    echo "SIG$1: the read-out ended ${took} ms after the server got it (status $status)"
    [ $status -ne 124 ] || fail "the read-out waited for ever after SIG$1"
    [ $status -ne 0 ] || fail "a read-out whose server got SIG$1 reported success: $(cat "$work/say.log")"
    grep -q "$2" "$work/say.log" || fail "no reason given after SIG$1: $(cat "$work/say.log")"
    [ $took -le "$3" ] || fail "the failure came ${took} ms after SIG$1, later than $3 ms"
}
cut_off KILL "Speech Dispatcher went away" 5000
stop_speechd
start_speechd
cut_off STOP "Speech Dispatcher stopped answering" 20000
stop_speechd

start_speechd
timeout 60 "$say" --voice "$mode" "Back again." >"$work/back.log" 2>&1 ||
    fail "no library read-out after the server came back: $(cat "$work/back.log")"
timeout 60 "$voices" --say "Back again." "$mode" >/dev/null ||
    fail "no read-out after the server came back"
echo "Speech Dispatcher ok"
