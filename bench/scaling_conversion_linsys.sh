#!/bin/sh
# Growth of the unit conversion and the linear systems solver with the size of
# the user's data: each input at three sizes through numora-calc under
# /usr/bin/time, with the CPU time (user + system) and the peak resident
# memory of each run and the ratio of the largest size to the middle one.
#
#   bench/scaling_conversion_linsys.sh NUMORA_CALC [--dense-1000]
#
# Conversion: one category that is a chain, a square grid, or a dense random
# graph (20 definitions per unit), loaded, checked ("C&heck conversion") and
# converted from its first unit to its last with --convert. Linear systems: a
# .sle file of n unknowns with one term per equation (v_i - i), and a dense
# one with n terms per equation, each solved with --solve (solution,
# determinant and inverse). --dense-1000 adds the dense system of 1000
# unknowns.
set -eu
calc=${1:?usage: $0 NUMORA_CALC [--dense-1000]}
dense1000=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NUMORA_HOME="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$NUMORA_HOME"

# $1 shape, $2 units: a .cnv file with one category "S".
cnv() {
    python3 - "$1" "$2" <<'EOF'
import random, sys
shape, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(n)
names = [f"u{i:05d}" for i in range(n)]
if shape == "chain":
    edges = [(i, i + 1) for i in range(n - 1)]
elif shape == "grid":
    side = int(round(n ** 0.5))
    edges = [(v, v + 1) for v in range(n) if (v + 1) % side and v + 1 < n]
    edges += [(v, v + side) for v in range(n) if v + side < n]
else:
    pairs = {(i, i + 1) for i in range(n - 1)}
    while len(pairs) < 20 * n:
        a, b = rng.sample(range(n), 2)
        if (b, a) not in pairs:
            pairs.add((a, b))
    edges = sorted(pairs)
    rng.shuffle(edges)
out = ["[S]"]
for k, (a, b) in enumerate(edges, 1):
    out.append(f"{k}={names[a]} : {names[b]} : x*1.001+{k % 7} : (x-{k % 7})/1.001 : 1 : 2 : 3 : 4")
sys.stdout.write("\r\n".join(out) + "\r\n")
EOF
}

# $1 shape (sparse|dense), $2 unknowns: a .sle file.
sle() {
    python3 - "$1" "$2" <<'EOF'
import random, sys
shape, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(n)
names = [f"v{i}" for i in range(1, n + 1)]
if shape == "sparse":
    eqs = [f"v{i} - {i}" for i in range(1, n + 1)]
else:
    # Small entries off the diagonal keep the determinant a number.
    eqs = ["+".join(f"{1 if j == i else rng.randint(1, 9) / 10000}*{v}" for j, v in enumerate(names, 1)) + f"-{i}"
           for i in range(1, n + 1)]
sys.stdout.write("List of variables\r\n{\r\n" + ",".join(names) + "\r\n}\r\n\r\n"
                 "System of linear equatins\r\n{\r\n" + ",\r\n".join(eqs) + "\r\n}\r\n")
EOF
}

# Runs numora-calc with "$@", prints "cpu_seconds peak_MB".
measure() {
    /usr/bin/time -f "%U %S %M" -o "$work/time" "$calc" "$@" >"$work/out" 2>"$work/err" || {
        echo "numora-calc failed: $(head -c 300 "$work/err")" >&2
        exit 1
    }
    awk '{ printf "%.2f %.0f\n", $1 + $2, $3 / 1024 }' "$work/time"
}

# $1 kind (cnv|sle), $2 shape, $3 size: "bytes cpu_seconds peak_MB".
one() {
    file="$work/input.$1"
    "$1" "$2" "$3" >"$file"
    if [ "$1" = cnv ]; then
        result=$(measure --cnv "$file" --convert S u00000 "$(printf 'u%05d' $(($3 - 1)))" 1)
    else
        result=$(measure --solve "$file")
    fi
    echo "$(wc -c <"$file") $result"
}

# $1 label, $2 kind, $3 shape, $4 $5 $6 sizes.
series() {
    prev_cpu=0 prev_mem=0 i=0
    for size in "$4" "$5" "$6"; do
        i=$((i + 1))
        set -- "$1" "$2" "$3" "$4" "$5" "$6" $(one "$2" "$3" "$size")
        bytes=$7 cpu=$8 mem=$9
        ratio=
        if [ $i -eq 3 ]; then
            ratio=$(awk -v a="$cpu" -v b="$prev_cpu" -v c="$mem" -v d="$prev_mem" \
                'BEGIN { printf "   largest/middle: CPU x%.2f, memory x%.2f", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }')
        fi
        printf '%-20s %6s %10s %7s s %6s MB%s\n' "$1" "$size" "$bytes" "$cpu" "$mem" "$ratio"
        prev_cpu=$cpu prev_mem=$mem
    done
}

grep -m1 "model name" /proc/cpuinfo
printf '%-20s %6s %10s %9s %9s\n' input size bytes CPU peak
series "cnv chain" cnv chain 250 500 1000
series "cnv grid" cnv grid 256 529 1024
series "cnv dense 20/unit" cnv dense 250 500 1000
series "sle one term" sle sparse 250 500 1000
series "sle dense" sle dense 75 150 300
if [ "$dense1000" = --dense-1000 ]; then
    set -- $(one sle dense 1000)
    printf '%-20s %6s %10s %7s s %6s MB\n' "sle dense" 1000 "$1" "$2" "$3"
fi
