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
    # xdotool gives up when a window it walks past goes away (a progress box does, on a
    # busy machine): it looks again until the dialog is found and takes the key, for 30 s.
    # No window manager runs here: the window is given the focus directly.
    end=$(($(date +%s) + 30))
    until window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null |
                   head -n 1) && [ -n "$window" ] &&
          xdotool windowfocus --sync "$window" 2>/dev/null && xdotool key Escape; do
      [ "$(date +%s)" -lt "$end" ] || break
    done
  done
  wait $pid
  status=$?
  cat "$1/out.txt"
  exit $status' "$host" "$scratch"
