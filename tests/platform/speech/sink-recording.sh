# Sourced by the tests that listen to a private PulseAudio null sink "narravox_test": the
# recording of its monitor and how much of a recording is speech. Uses $work.

# The length of the part of a sound file that is not silence, in milliseconds.
heard_ms() {
    sox "$@" "$work/trimmed.wav" silence 1 0.02 1% reverse silence 1 0.02 1% reverse 2>/dev/null
    awk -v s="$(soxi -D "$work/trimmed.wav")" 'BEGIN { printf "%d", s * 1000 }'
}

# Records the sink's monitor at rate $1 into $work/heard.raw. Returns once the recorder
# runs: the idle sink's first silence has arrived, so no speech is missed.
start_recording() {
    mkfifo "$work/recording"
    parec -d narravox_test.monitor --format=s16le --rate="$1" --channels=1 --raw \
        --latency-msec=20 >"$work/recording" &
    recorder=$!
    exec 5<"$work/recording"
    dd bs=2 count=1 status=none <&5 >"$work/heard.raw"
    cat <&5 >>"$work/heard.raw" &
    copier=$!
}

# Ends the recording; $work/heard.raw then holds all of it.
stop_recording() {
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    wait "$copier"
    exec 5<&-
}
