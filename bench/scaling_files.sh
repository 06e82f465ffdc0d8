#!/bin/sh
# CPU time and peak memory of numora-calc reading large files, each input at
# three sizes, with the ratio of the largest size's figures to the middle's.
#   bench/scaling_files.sh NUMORA_CALC [CASE...]
# Cases: workspace add list library library-add empty-lines sheet sheet-shapes
# sheet-sort pte cnv cnv-categories long-line (default: all). Run it alone: the figures are the whole program's.
set -eu
calc=$1
shift
[ $# -gt 0 ] || set -- workspace add list library library-add empty-lines sheet sheet-shapes sheet-sort pte cnv \
    cnv-categories long-line
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export NUMORA_HOME="$dir/home"
mkdir -p "$NUMORA_HOME"

# gen KIND SIZE FILE: writes one input.
gen() {
    python3 - "$1" "$2" "$3" "$dir/default.pte" <<'PY'
import random, sys
kind, size, path, default_pte = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
rng = random.Random(size)
with open(path, "w", newline="") as f:
    if kind == "workspace":
        # Each constant uses one or two before it, as a user's derived constants do.
        f.write("Constants\r\n{\r\n")
        for i in range(size):
            if i < 2:
                f.write(f"c{i} = {i + 1} //base;\r\n")
            else:
                f.write(f"c{i} = c{rng.randrange(i)}*0.5+c{rng.randrange(i)}/{rng.randint(2, 9)} //derived;\r\n")
        f.write("}\r\n\r\nFunction variable\r\n{\r\nx\r\n}\r\n\r\nUser definitions\r\n{\r\ny=1/3\r\n}\r\n\r\n"
                "Mathematical expressions\r\n{\r\nc0\r\n}\r\n")
    elif kind == "library":
        # Names in random order: the file is not sorted the way the library keeps it.
        names = [f"Const_{i}" for i in range(size)]
        rng.shuffle(names)
        f.write("[Big]\r\n")
        for n in names:
            f.write(f"{n} = {rng.random():.12g} //(unit)\r\n")
        f.write("\r\n")
    elif kind == "empty":
        f.write("\n" * size)
    elif kind == "sheet":
        for i in range(size):
            f.write(f"{i + 1}  {i}  {i * i}\n")
    elif kind in ("sheet-one", "sheet-blank", "sheet-wide"):
        # The shapes that cost most per byte: one short cell, blank lines (a
        # row of one byte), and rows of long cells.
        if kind == "sheet-one":
            f.write("1\n" * size)
        elif kind == "sheet-blank":
            f.write("\n" * size)
        else:
            for i in range(size):
                f.write(f"{i + 1},{'1+' * 60}{i},{'2*' * 200}{i}\n")
    elif kind == "sheet-shuffled":
        # Distinct abscissae in random order.
        xs = list(range(size))
        rng.shuffle(xs)
        for x in xs:
            f.write(f"{x} {x % 97}\n")
    elif kind == "sheet-ties":
        # Abscissae from size/10 values, each about ten times, in random order.
        for i in range(size):
            f.write(f"{rng.randrange(max(1, size // 10))} {i % 97}\n")
    elif kind == "pte":
        # Every element with `size` properties besides the four built-in ones.
        symbols = [l.strip()[1:-1] for l in open(default_pte) if l.startswith("[")][2:]
        f.write("[Properties]\r\n" + "".join(f"{i}=Property number {i}\r\n" for i in range(5, size + 5)) + "\r\n")
        f.write("[Units]\r\n" + "".join(f"{i}=unit{i % 7}\r\n" for i in range(5, size + 5)) + "\r\n")
        for s in symbols:
            f.write(f"[{s}]\r\n" + "".join(f"{i}={rng.random():.9g}\r\n" for i in range(5, size + 5)) + "\r\n")
    elif kind == "cnv":
        # One category of size/20 units, each defined to the next twenty:
        # `size` definitions (the limits are 2,000 units and 40,000 definitions).
        units = size // 20
        f.write("[Big]\r\n")
        n = 0
        for i in range(units):
            for k in range(1, 21):
                n += 1
                f.write(f"{n}=unit{i} : unit{(i + k) % units} : x*{k} : x/{k} : {i % 640} : {i // 640} : 0 : 0\r\n")
        f.write("\r\n")
    elif kind == "cnv-categories":
        # `size` categories of three units and two definitions each.
        for c in range(size):
            f.write(f"[Category {c}]\r\n1=a{c} : b{c} : x*1000 : x/1000 : 10 : 10 : 90 : 10\r\n"
                    f"2=b{c} : c{c} : x*60 : x/60 : 90 : 10 : 170 : 10\r\n\r\n")
    elif kind == "long":
        f.write("[Long]\n" + "x" * size + "\n")
PY
}

# measure LABEL SIZE COMMAND...: prints one line and keeps the figures.
measure() {
    label=$1
    size=$2
    shift 2
    /usr/bin/time -f "%U %S %M" -o "$dir/time.txt" "$@" > "$dir/out.txt" 2> "$dir/err.txt" || true
    # A failing command puts a line of its own before the figures.
    tail -n 1 "$dir/time.txt" > "$dir/figures-line.txt"
    read -r user system peak < "$dir/figures-line.txt"
    cpu=$(echo "$user + $system" | bc)
    echo "$label $size: ${cpu} s CPU, peak $((peak / 1024)) MB; $(head -c 100 "$dir/err.txt" | tr '\n' ' ')"
    echo "$cpu $peak" >> "$dir/figures.txt"
}

# bound FILE: the file's size and the peak memory allowed a reader of it
# (4 times the size + 30 MB).
bound() {
    bytes=$(wc -c < "$1")
    echo "  file $((bytes / 1000000)).$((bytes / 100000 % 10)) MB, bound $(((4 * bytes + 30000000) / 1000000)) MB"
}

# ratio: the last two measurements, largest over middle.
ratio() {
    tail -n 2 "$dir/figures.txt" | python3 -c '
import sys
(c1, p1), (c2, p2) = [map(float, l.split()) for l in sys.stdin]
print(f"  ratio largest/middle: CPU {c2 / max(c1, 0.005):.1f}, peak memory {p2 / p1:.2f}")'
}

for case in "$@"; do
    : > "$dir/figures.txt"
    case $case in
    workspace)
        for n in 1000 10000 100000; do
            gen workspace $n "$dir/ws$n.txt"
            measure "workspace -w, constants" $n "$calc" -w "$dir/ws$n.txt" "c$((n - 1))"
        done
        ratio ;;
    add)
        for n in 1000 10000 100000; do
            measure "workspace -w then -c, constants" $n "$calc" -w "$dir/ws$n.txt" -c "extra = c1*2" "extra"
        done
        ratio ;;
    list)
        for n in 1000 10000 100000; do
            printf ':open %s\n:save %s\n' "$dir/ws$n.txt" "$dir/saved.txt" > "$dir/script.txt"
            measure "workspace :open and :save, constants" $n "$calc" < "$dir/script.txt"
        done
        ratio ;;
    library)
        for n in 1000 10000 100000; do
            gen library $n "$dir/lib$n.con"
            measure "library --con-list, constants" $n "$calc" --con "$dir/lib$n.con" --con-list
        done
        ratio ;;
    library-add)
        for n in 1000 10000 100000; do
            measure "library --add-const, constants" $n "$calc" --con "$dir/lib$n.con" --add-const Big/Const_7 Const_7
        done
        ratio ;;
    empty-lines)
        for kind in con cnv pte sle sheet workspace; do
            : > "$dir/figures.txt"
            for mb in 7 21 63; do
                gen empty $((mb * 1000000)) "$dir/empty.$kind"
                case $kind in
                con) set -- --con "$dir/empty.con" --con-list ;;
                cnv) set -- --cnv "$dir/empty.cnv" "1" ;;
                pte) set -- --element H --pte "$dir/empty.pte" ;;
                sle) set -- --solve "$dir/empty.sle" ;;
                sheet) set -- --sheet "$dir/empty.sheet" "1" ;;
                workspace) set -- -w "$dir/empty.workspace" "1" ;;
                esac
                measure "empty lines .$kind, MB" $mb "$calc" "$@"
            done
            ratio
            rm -f "$dir/empty.$kind"
        done ;;
    sheet)
        for n in 10000 100000 1000000; do
            gen sheet $n "$dir/sheet$n.dat"
            measure "sheet --sheet, rows" $n "$calc" --sheet "$dir/sheet$n.dat" "1"
            bound "$dir/sheet$n.dat"
        done
        ratio
        : > "$dir/figures.txt"
        for mb in 5 10 20; do
            gen empty $((mb * 1000000)) "$dir/empty.dat"
            measure "sheet of empty lines, MB" $mb "$calc" --sheet "$dir/empty.dat" "1"
        done
        ratio ;;
    sheet-shapes)
        for shape in sheet-one sheet-blank; do
            : > "$dir/figures.txt"
            for n in 10000 100000 1000000; do
                gen $shape $n "$dir/$shape.dat"
                measure "$shape rows" $n "$calc" --sheet "$dir/$shape.dat" "1"
                bound "$dir/$shape.dat"
            done
            ratio
        done
        : > "$dir/figures.txt"
        for n in 1000 10000 100000; do
            gen sheet-wide $n "$dir/wide.dat"
            measure "sheet-wide rows" $n "$calc" --sheet "$dir/wide.dat" "1"
            bound "$dir/wide.dat"
        done
        ratio ;;
    sheet-sort)
        # The rows sorted by x: CubicSpline on distinct abscissae, Lagrange on
        # repeated ones (which stops at "Repeated abscissa" after the sort).
        for kind in sheet-shuffled sheet-ties; do
            : > "$dir/figures.txt"
            for n in 10000 100000 1000000; do
                gen $kind $n "$dir/$kind.dat"
                case $kind in
                sheet-shuffled) set -- "CubicSpline(12.5, 1)" ;;
                sheet-ties) set -- "Lagrange(12.5, 1)" ;;
                esac
                measure "$kind rows, $1" $n "$calc" --sheet "$dir/$kind.dat" "$@"
            done
            ratio
        done ;;
    pte)
        "$calc" --pte-default > "$dir/default.pte"
        for n in 100 1000 10000; do
            gen pte $n "$dir/many.pte"
            measure "pte --element, properties" $n "$calc" --element Fe --pte "$dir/many.pte"
            bound "$dir/many.pte"
        done
        ratio ;;
    cnv)
        for n in 4000 10000 40000; do
            gen cnv $n "$dir/big.cnv"
            measure "cnv --cnv read and checked, definitions" $n "$calc" --cnv "$dir/big.cnv" "1"
            bound "$dir/big.cnv"
        done
        ratio
        : > "$dir/figures.txt"
        for n in 4000 10000 40000; do
            gen cnv $n "$dir/big.cnv"
            measure "cnv --convert, definitions" $n "$calc" --cnv "$dir/big.cnv" --convert Big unit0 unit$((n / 40)) 1
            bound "$dir/big.cnv"
        done
        ratio ;;
    cnv-categories)
        for n in 1000 10000 100000; do
            gen cnv-categories $n "$dir/cats.cnv"
            measure "cnv --convert, categories" $n "$calc" --cnv "$dir/cats.cnv" --convert "Category 7" a7 c7 1
            bound "$dir/cats.cnv"
        done
        ratio ;;
    long-line)
        for mb in 6 20 60; do
            gen long $((mb * 1000000)) "$dir/long.con"
            measure "one long .con line, MB" $mb "$calc" --con "$dir/long.con" --con-list
            echo "  message: $(head -c 200 "$dir/err.txt")"
        done
        ratio ;;
    *)
        echo "unknown case $case" >&2
        exit 2 ;;
    esac
done
