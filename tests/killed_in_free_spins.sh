#!/usr/bin/env bash
# Usage: killed_in_free_spins.sh SANDBOX CLIENT
# Kills the real client with SIGKILL in the middle of free spins in game 4, starts it again on the
# same data folder, and checks against the sandbox that the run went on where it stopped and that
# each of its answers was paid once. Needs an X display, xdotool and sqlite3.
set -euo pipefail
sandbox_program=$1
client_program=$2

work=$(mktemp -d)
client=
sandbox=
finish() {
  [[ -n $client ]] && kill -KILL "$client" 2>/dev/null
  [[ -n $sandbox ]] && kill "$sandbox" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "killed_in_free_spins: $*" >&2
  exit 1
}

exec {output}< <(exec "$sandbox_program" --port 0 --seed 1 --data-dir "$work/server" \
  --deal free-spins)
sandbox=$!
read -r -u "$output" url

# "state" of the last dealt round: 0 running, 1 finished, 2 dropped.
round() { curl -fsS "${url}backstage"; }
field() { round | grep -o "\"$1\":[0-9]*" | head -1 | cut -d: -f2; }
ledger() { sqlite3 "$work/server/sandbox.sqlite" "$1"; }

launch() {
  "$client_program" --server "$url" --slot 4 --data-dir "$work/client" --size 1334x750 \
    >>"$work/client.log" 2>&1 &
  client=$!
}
answered() { (($(field answers) >= $1)); }
over() { [[ $(field state) != 0 ]]; }

# Presses Space on the client, or taps the point "X Y" of its window, until the rest of the
# arguments, a command, succeeds; for at most a minute.
press_until() {
  local tries window act=(key space)
  if [[ $1 != space ]]; then act=(mousemove "${1% *}" "${1#* }" click 1); fi
  for ((tries = 0; tries < 120; ++tries)); do
    "${@:2}" && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended; $(tail -3 "$work/client.log")"
    window=$(timeout 5 xdotool search --sync --onlyvisible --pid "$client" | head -1) || true
    if [[ -n $window ]]; then xdotool "${act[0]}" --window "$window" "${act[@]:1}" || true; fi
    sleep 0.5
  done
  fail "waited a minute for ${*:2}; the sandbox says $(round)"
}

launch
press_until space answered 1
# Free spins play by themselves once started; the kill comes after a few of them.
press_until space answered 4
over && fail "the run ended before the kill: $(round)"
kill -KILL "$client"
wait "$client" 2>/dev/null || true
client=
killed_at=$(field answers)

launch
# It says that the free spins were not finished, over the button that plays them.
press_until '667 488' over
sleep 2
kill "$client"
wait "$client" 2>/dev/null || true
client=

echo "sandbox: $(round)"
[[ $(field state) == 1 ]] || fail "the run did not finish: $(round)"
total=$(round | grep -o '"popup":"Slot4_FreespinsResultPopup","amounts":\[[0-9]*' |
  grep -o '[0-9]*$')
[[ -n $total ]] || fail "no result of the run: $(round)"
answers=$(field answers)
((answers > killed_at)) || fail "no answer after the restart: $(round)"

# The bet is the last one booked; what was won since must be the run's total, and the balance
# what it was before the spin, less the bet and with the total.
bet=$(ledger "SELECT max(rowid) FROM ledger WHERE reason = 'bet'")
((bets = $(ledger "SELECT count(*) FROM ledger WHERE reason = 'bet'"))) || true
won=$(ledger "SELECT total(coins) FROM ledger WHERE reason = 'win' AND rowid > $bet")
staked=$(ledger "SELECT -coins FROM ledger WHERE rowid = $bet")
before=$(ledger "SELECT total(coins) FROM ledger WHERE rowid < $bet")
before=${before%.0}
echo "killed after $killed_at of $answers answers; $bets bet of $staked, won ${won%.0}; total $total"
((bets == 1)) || fail "$bets bets for one paid spin"
[[ ${won%.0} == "$total" ]] || fail "paid ${won%.0} for a run that shows $total"
(($(field coins) == before - staked + total)) || fail "$(field coins) coins, $before before the spin"
