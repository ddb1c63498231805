#!/bin/sh
# Runs the C host under a virtual X server and closes each dialog it opens with the Escape
# key, as a user at the keyboard would. Skips (77) where no virtual X server or key sender
# is installed.
# Arguments: <c host> <regsvr> <libnarravox.so> <scratch folder>
set -eu
host=$1 regsvr=$2 library=$3 scratch=$4
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || exit 77
rm -rf "$scratch" && mkdir -p "$scratch"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" NARRAVOX_SPEECH=none
export NARRAVOX_WINDOWS_DIR="$scratch/windows" NARRAVOX_AUTO_ANSWER=ok,ok,ok
unset QT_QPA_PLATFORM
"$regsvr" "$library" >/dev/null
exec xvfb-run -a sh -c '
  timeout 60 "$0" > "$1/out.txt" 2>&1 &
  pid=$!
  for title in "Sprache/Language" "Narravox Options"; do
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    # No window manager runs here: the window is given the focus directly.
    xdotool windowfocus --sync "$window"
    xdotool key Escape
  done
  wait $pid
  status=$?
  cat "$1/out.txt"
  exit $status' "$host" "$scratch"
