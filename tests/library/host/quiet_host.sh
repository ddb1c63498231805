#!/bin/sh
# The C host has the character read a word where no display is: the library makes the
# application itself and draws off screen. With no logging rules set, nothing of Qt's (a
# missing runtime folder, fonts it cannot find) may reach the host's standard error. And a
# read-out without a voice, whose message box nobody could answer there, must still end.
# Arguments: <c host> <regsvr> <libnarravox.so> <narravox-voices> <character folder>
#            <scratch folder>
set -eu
host=$1 regsvr=$2 library=$3 voices=$4 characters=$5 scratch=$6
rm -rf "$scratch" && mkdir -p "$scratch"
export XDG_CONFIG_HOME="$scratch/config" NARRAVOX_AUDIO=null
unset QT_QPA_PLATFORM QT_LOGGING_RULES DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR NARRAVOX_UNATTENDED
"$regsvr" "$library" >/dev/null
voice=$("$voices" | grep -o '{[0-9A-F-]*}' | head -n 1)
[ -n "$voice" ] || { echo "no voice installed"; exit 1; }

status=0
timeout 60 "$host" readout "Hi." "$characters" Olo.acs "$voice" > "$scratch/out.txt" \
  2> "$scratch/err.txt" || status=$?
if [ $status -ne 0 ] || [ -s "$scratch/err.txt" ]; then
  echo "read-out: status $status; standard error ($(wc -l < "$scratch/err.txt") lines):"
  head -n 20 "$scratch/err.txt"
  exit 1
fi

status=0
timeout 60 "$host" readout "Hi." "$characters" Olo.acs "" > /dev/null 2>&1 || status=$?
if [ $status -eq 124 ]; then
  echo "a read-out without a voice waited for an answer nobody can give"
  exit 1
fi
