#!/bin/sh
# Every test ctest knows has a name a person can read in `./run test`'s output: printable,
# at most 120 characters, and no case named by its raw bytes (which change every run).
# Arguments: <ctest> (run in the build folder)
set -eu
bad=$("$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' |
      LC_ALL=C grep -E '.{121}|[^ -~]|byte object|0x[0-9a-fA-F]{8}' || true)
if [ -n "$bad" ]; then
  echo "unreadable test names:"
  echo "$bad"
  exit 1
fi
