#!/bin/sh
# Re-records the regression replays: plays each session under tests/replays/sessions/ through
# the driver and writes tests/replays/<session>.jsonl. Run it when a change alters gameplay on
# purpose; `git diff tests/replays` then shows what moved.
#
# A session's comment lines may say `# --option ...` (more driver options) and `# data NAME`
# (sessions naming one data folder share it, in file order: a later one starts from the progress
# an earlier one stored). A command the driver refuses fails the recording.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$here/build/release/bin/brimlo-sim}
sessions=$here/tests/replays/sessions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for session in "$sessions"/*.txt; do
  name=$(basename "$session" .txt)
  args=$(sed -n 's/^# \(--.*\)$/\1/p' "$session" | tr '\n' ' ')
  data=$(sed -n 's/^# data \([A-Za-z0-9_-]*\)$/\1/p' "$session" | head -n 1)
  folder=$work/$name
  [ -n "$data" ] && folder=$work/shared-$data
  # shellcheck disable=SC2086 # the options are words
  if ! "$sim" --record "$here/tests/replays/$name.jsonl" --seed 1 --digest-every 60 --data "$folder" $args <"$session" >"$work/$name.out"; then
    echo "$name: the driver failed" >&2
    status=1
    continue
  fi
  if grep -q '"ok":false' "$work/$name.out"; then
    echo "$name: refused:" >&2
    grep '"ok":false' "$work/$name.out" >&2
    status=1
  fi
  echo "$name: $(wc -c <"$here/tests/replays/$name.jsonl") bytes, $(tail -n 1 "$here/tests/replays/$name.jsonl" | cut -c1-160)"
done
exit $status
