#!/usr/bin/env bash
# End to end: brimlo-analytics writes a self-contained report from a log, and refuses bad input
# with a line that names the file, touching nothing.
set -euo pipefail
tool=${1:?path to brimlo-analytics}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" sample --data "$work/data" --days 5 --seed 3 > /dev/null
"$tool" report --data "$work/data" --out "$work/report.html" > /dev/null
page="$work/report.html"
for section in "Events per day" "Level funnel" "Ad shows per placement" "Revenue" "User properties"; do
  grep -q "<h2>$section</h2>" "$page" || fail "no section '$section'"
done
[ "$(grep -o '<svg ' "$page" | wc -l)" -ge 4 ] || fail "fewer than four charts"
for placement in level_win level_lose back_to_lobby skip_level enable_tip_line reward_theme reward_skin; do
  grep -q ">$placement<" "$page" || fail "placement $placement missing"
done
# Nothing is fetched: no scripts, no links, no sources outside the page.
if grep -Eq '<script|<link|src=|href=|url\(' "$page"; then fail "the page reaches outside itself"; fi
# The same seed gives the same page (the dates aside, which follow today).
"$tool" sample --data "$work/again" --days 5 --seed 3 > /dev/null
"$tool" report --data "$work/again" --out "$work/again.html" > /dev/null
diff <(sed 's#'"$work"'/[a-z]*##g' "$page") <(sed 's#'"$work"'/[a-z]*##g' "$work/again.html") > /dev/null ||
  fail "the same seed gave a different report"

# Sample data never goes into an existing log.
if "$tool" sample --data "$work/data" > /dev/null 2> "$work/err"; then fail "sample wrote over an existing log"; fi
grep -q "$work/data/analytics.db" "$work/err" || fail "the refusal does not name the log"

# A log that is not a database: named, left as it was, exit status 1.
mkdir -p "$work/bad"
printf 'not a database at all' > "$work/bad/analytics.db"
set +e
"$tool" report --data "$work/bad" --out "$work/bad.html" 2> "$work/err"
status=$?
set -e
[ $status -eq 1 ] || fail "exit status $status for a damaged log"
grep -q "$work/bad/analytics.db" "$work/err" || fail "the error does not name the file"
[ "$(cat "$work/bad/analytics.db")" = "not a database at all" ] || fail "the damaged log was changed"
[ ! -e "$work/bad.html" ] || fail "a report was written for a damaged log"

# A report that cannot be written: an error exit naming it, and no temporary file left anywhere.
mkdir -p "$work/out/taken.html"
ls -a /dev > "$work/dev-before"
for out in /dev/full "$work/out/taken.html"; do
  if "$tool" report --data "$work/data" --out "$out" 2> "$work/err"; then fail "a report into $out passed"; fi
  grep -q "$out" "$work/err" || fail "the error does not name $out"
done
ls -a /dev | diff "$work/dev-before" - > /dev/null || fail "a file was left in /dev"
[ "$(ls -A "$work/out")" = "taken.html" ] || fail "a file was left beside the report: $(ls -A "$work/out")"
[ -z "$(ls -A "$work/out/taken.html")" ] || fail "something was written into the folder"

# No log at all, and bad arguments.
if "$tool" report --data "$work/none" --out "$work/x.html" 2> /dev/null; then fail "a missing log passed"; fi
set +e
"$tool" sample --data "$work/n" --days 0 2> /dev/null; [ $? -eq 2 ] || fail "--days 0 accepted"
"$tool" report --data "$work/data" 2> /dev/null; [ $? -eq 2 ] || fail "a missing --out accepted"
"$tool" bogus --data "$work/data" 2> /dev/null; [ $? -eq 2 ] || fail "an unknown command accepted"
set -e
echo "brimlo-analytics: ok"
