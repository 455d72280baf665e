#!/usr/bin/env bash
# Usage: over_http.sh SANDBOX AUTOPLAY [options]
# Starts a sandbox of its own, and has autoplay play against it.
set -euo pipefail

exec {output}< <(exec "$1" --port 0 --seed 1)
sandbox=$!
trap 'kill "$sandbox"' EXIT
read -r -u "$output" url
"$2" --server "$url" "${@:3}"
