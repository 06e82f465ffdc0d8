#!/bin/sh
# Whole-program time and peak memory of zelfin loading the bank's history:
# a generated 6,500-day history (about 208,000 rows, 7.7 MB) into a new
# embedded Firebird file, the same again (every row already there), and the
# daily document into that full file and into a new one.
#   bench/zelfin_load.sh ZELFIN [DAYS]   (default: 6500)
set -eu
zelfin=$(realpath "$1")
days=${2:-6500}
here=$(dirname "$0")/..
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ZELFIN_HOME="$dir"
python3 "$here/tests/zelfin/make_rate_history.py" "$here/tests/fixtures/ecb/ecb-hist-90d-2020-12-10.xml" \
    "$dir/history.xml" --days "$days" --checks | head -n 1
daily="$here/tests/fixtures/ecb/ecb-daily-2024-12-23.xml"
"$zelfin" create "$dir/rates.fdb" > /dev/null
"$zelfin" create "$dir/small.fdb" > /dev/null

measure() {
    label=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$dir/time.txt" "$zelfin" load "$@" > /dev/null 2> "$dir/err.txt" || true
    read -r elapsed user sys peak < "$dir/time.txt"
    echo "$label: ${elapsed} s elapsed, ${user} s user, ${sys} s system, peak $((peak / 1024)) MB; $(tail -n 1 "$dir/err.txt")"
}
measure "history into a new file" --firebird "$dir/rates.fdb" --xml "$dir/history.xml"
measure "history again" --firebird "$dir/rates.fdb" --xml "$dir/history.xml"
measure "daily into the full file" --firebird "$dir/rates.fdb" --xml "$daily"
measure "daily into a new file" --firebird "$dir/small.fdb" --xml "$daily"
