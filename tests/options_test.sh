#!/usr/bin/env bash
# Usage: options_test.sh PROGRAM OPTION...
# The program must have --help, and refuse each OPTION with one line that names it.
set -u
program=$1
status=0

"$program" --help | grep -q Usage || { echo "no help"; status=1; }

for option in "${@:2}"; do
  if message=$(timeout 20 "$program" "$option" 2>&1) ||
    [[ $message == *$'\n'* || $message != *"${option%%=*}"* ]]; then
    echo "$option was not refused in one line: $message"
    status=1
  fi
done
exit $status
