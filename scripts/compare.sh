#!/usr/bin/env bash
# Runs two builds of tarvelo-cli on the same generated requests, once for each of the 11 decimals
# choices (-1 unrounded, 0 to 9), and reports every request whose output or exit status differs.
# Exits 1 on any difference, 2 on a usage error.
#
#   scripts/compare.sh [--count N] [--seed S] [--generator PATH] [--work DIR] CLI_A CLI_B
#
# CLI_A and CLI_B are commands, split at blanks, so that an emulator can come first:
#   scripts/compare.sh --count 1000000 build/release/cli/tarvelo-cli build/portable/cli/tarvelo-cli
#   scripts/compare.sh --count 5000 build/release/cli/tarvelo-cli \
#       "qemu-aarch64-static -L /usr/aarch64-linux-gnu build/cross-aarch64/cli/tarvelo-cli"
# The requests come from tarvelo-requests (built with the tests, in build/release by default).
set -euo pipefail

count=20000
seed=1
generator=build/release/tests/compare/tarvelo-requests
work=
usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --count) count=${2:?}; shift 2 ;;
    --seed) seed=${2:?}; shift 2 ;;
    --generator) generator=${2:?}; shift 2 ;;
    --work) work=${2:?}; shift 2 ;;
    -h|--help) usage ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
read -r -a cli_a <<<"$1"
read -r -a cli_b <<<"$2"
for program in "${cli_a[-1]}" "${cli_b[-1]}" "$generator"; do
  [ -x "$program" ] || { echo "compare.sh: not an executable: $program" >&2; exit 2; }
done
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# Runs one build on a file of requests: output and warnings in one file, in order; the exit status after it.
run() {  # run A|B decimals requests output
  local -n command="cli_${1,,}"
  local status=0
  "${command[@]}" -d "$2" <"$3" >"$4" 2>&1 || status=$?
  echo "$status" >>"$4.status"
}

# Both builds on the same requests at the same time; true when outputs and exit statuses agree.
same_on() {  # same_on decimals requests
  rm -f "$work/a.out.status" "$work/b.out.status"
  run A "$1" "$2" "$work/a.out" &
  local pid=$!
  run B "$1" "$2" "$work/b.out"
  wait "$pid"
  cmp -s "$work/a.out" "$work/b.out" && cmp -s "$work/a.out.status" "$work/b.out.status"
}

# Finds the differing requests: both builds run again with a marker request after each request, so
# that each build's output splits into one piece per request at the marker's own output line.
marker='9876543210.0123456789*0+1'
report_differences() {  # report_differences decimals
  local decimals=$1 side number
  awk -v marker="$marker" '{ print; print marker }' "$work/requests.txt" >"$work/marked.txt"
  printf '%s\n' "$marker" >"$work/marker.txt"
  same_on "$decimals" "$work/marker.txt" || true
  cp "$work/a.out" "$work/a.marker" && cp "$work/b.out" "$work/b.marker"
  same_on "$decimals" "$work/marked.txt" || true
  for side in a b; do
    # One line per request: its output lines joined by " | ".
    awk -v marker="$(cat "$work/$side.marker")" '
      $0 == marker { print piece; piece = ""; joined = 0; next }
      { piece = joined ? piece " | " $0 : $0; joined = 1 }' "$work/$side.out" >"$work/$side.pieces"
  done
  if [ "$(wc -l <"$work/a.pieces")" -ne "$count" ] || [ "$(wc -l <"$work/b.pieces")" -ne "$count" ]; then
    echo "DIFFERENT at decimals $decimals: the outputs do not split into one piece per request" >&2
    differences=$((differences + 1))
    return
  fi
  local found
  found=$(awk -v decimals="$decimals" -v a="$work/a.pieces" -v b="$work/b.pieces" -v list="$work/differences.txt" '
    {
      getline pieceA <a
      getline pieceB <b
      if (pieceA != pieceB) {
        print decimals "\t" $0 >>list
        printf "DIFFERENT at decimals %s, request %d: %s\n  A: %s\n  B: %s\n", decimals, NR, $0, pieceA, pieceB >"/dev/stderr"
        found++
      }
    }
    END { print found + 0 }' "$work/requests.txt")
  differences=$((differences + found))
}

start=$(now)
"$generator" --seed "$seed" --count "$count" >"$work/requests.txt"
echo "compare: $count requests (seed $seed), A = ${cli_a[*]}, B = ${cli_b[*]}"
: >"$work/differences.txt"
differences=0
for decimals in -1 0 1 2 3 4 5 6 7 8 9; do
  step=$(now)
  before=$differences
  if ! same_on "$decimals" "$work/requests.txt"; then
    report_differences "$decimals"
    # Outputs or exit statuses differ as a whole but no request's output does.
    [ "$differences" -gt "$before" ] || { echo "DIFFERENT at decimals $decimals: the whole run differs, no request alone" >&2; differences=$((differences + 1)); }
  fi
  printf 'decimals %2s: %d requests, %d differ, %s s\n' "$decimals" "$count" $((differences - before)) "$(seconds_since "$step")"
done
total=$((count * 11))
printf 'compare: %d runs of a request by each build, %d differ, %s s in all\n' "$total" "$differences" "$(seconds_since "$start")"
if [ "$differences" -gt 0 ]; then
  echo "compare: the differing requests (decimals, tab, request) are in $work/differences.txt" >&2
  trap - EXIT  # keep the work folder for a look
  exit 1
fi
