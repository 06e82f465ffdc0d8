#!/bin/sh
# Time and peak memory of numora-calc compiling one long sum with a variable,
# 'x=1.5, x*0+x*1+...+x*N', of about the given number of characters.
#   bench/long_sum.sh NUMORA_CALC [CHARACTERS...]   (default: 100000 1000000)
set -eu
calc=$1
shift
[ $# -gt 0 ] || set -- 100000 1000000
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for size in "$@"; do
    python3 - "$size" > "$dir/sum.txt" <<'PY'
import sys
size = int(sys.argv[1])
parts, n, length = [], 0, len("x=1.5, ")
while length < size:
    term = f"x*{n}"
    parts.append(term)
    length += len(term) + 1
    n += 1
print("x=1.5, " + "+".join(parts))
PY
    chars=$(($(wc -c < "$dir/sum.txt") - 1))
    /usr/bin/time -f "%e %U %M" -o "$dir/time.txt" "$calc" --engine < "$dir/sum.txt" > "$dir/out.txt"
    read -r elapsed user peak < "$dir/time.txt"
    echo "$chars characters: result $(tail -n 1 "$dir/out.txt"), ${elapsed} s elapsed, ${user} s user CPU, peak $((peak / 1024)) MB"
done
