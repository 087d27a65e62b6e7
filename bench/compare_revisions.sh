#!/usr/bin/env bash
# Every benchmark of two builds, run alternately (before, after, before,
# after ... for N rounds), so that both sides see the same machine load; then
# the medians of each row and their ratio.
#
#   bench/compare_revisions.sh [options] BEFORE_BUILD AFTER_BUILD
#     -n N      rounds (default 3)
#     -c LIST   pin every run with taskset -c LIST (e.g. 2-7); the thread
#               counts given to the benchmarks follow its number of processors
#     -o DIR    output folder (default AFTER_BUILD/bench-compare-<date>-<time>)
#     -b A,B    only these benchmarks (names as in -l)
#     -l        list the benchmarks, their arguments and expected run times
#     -s DIR    write the summary of an earlier output folder again, run nothing
#
# BEFORE_BUILD and AFTER_BUILD are CMake build folders configured with
# -DLUMIDOR_BENCH=ON and with the benchmark targets built. A benchmark missing
# from a build, or failing or timing out there, is reported and the run goes
# on. DIR/raw holds each run's output (stdout, stderr, and for Google
# Benchmark programs the JSON rows); DIR/runs.tsv the exit status, time and
# load of each run; DIR/summary.txt and DIR/summary.tsv the comparison.
#
# The summary pairs rows by name (Google Benchmark) or by the text of a table
# line with its numbers taken out (the other programs), and gives for each
# number that is not the same everywhere: median before -> median after
# (after / before). For a time lower is better; for a rate (Mpixel/s, GB/s)
# or a peer's time over ours higher is better. Lines whose shape differs
# between the sides are listed with both sides' medians.
set -uo pipefail

# The benchmarks and their arguments: bench/benchmarks.list (the lines whose
# comparison arguments are not "-"), as name;path;kind;display;expected
# seconds;most rounds;arguments.
BENCHES=$(awk -F';' '!/^#/ && NF >= 7 && $7 != "-" { print $1 ";" $2 ";" $3 ";" $4 ";" $5 ";" $6 ";" $7 }' \
    "$(dirname "${BASH_SOURCE[0]}")/benchmarks.list")

# Rows renamed before pairing (Python regular expressions on the Google
# Benchmark name without its /iterations, /real_time ... parts): rows that
# gained arguments keep the name of the row they continue.
# benchmark;pattern;replacement
read -r -d '' ALIASES <<'EOF'
bench_lens;^(BM_(?:IrisBlur|TiltShift)/\d+)/0/0$;\1
bench_lens;^(BM_Gegl[A-Za-z]+)/0$;\1
bench_lens;^(BM_Fft2dOurs/\d+)/2$;\1
bench_datastorage_levels;^(BM_HalvePaired/\d+)/2$;\1
EOF

usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit "${1:-0}"; }

rounds=3 cpus="" out="" only="" list=0 resummarise=""
while getopts "n:c:o:b:ls:h" opt; do
    case $opt in
    n) rounds=$OPTARG ;;
    c) cpus=$OPTARG ;;
    o) out=$OPTARG ;;
    b) only=",$OPTARG," ;;
    l) list=1 ;;
    s) resummarise=$OPTARG ;;
    h) usage 0 ;;
    *) usage 2 >&2 ;;
    esac
done
shift $((OPTIND - 1))

selected() { [ -z "$only" ] || [[ $only == *",$1,"* ]]; }

# The number of processors in a taskset list such as 2-7 or 0,2,4-5.
count_cpus() {
    local n=0 part
    IFS=, read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
            n=$((n + BASH_REMATCH[2] - BASH_REMATCH[1] + 1))
        elif [[ $part =~ ^[0-9]+$ ]]; then
            n=$((n + 1))
        else
            echo "bad processor list: $1" >&2
            exit 2
        fi
    done
    echo "$n"
}

if [ "$list" = 1 ]; then
    total=0
    printf '%-26s %8s %7s  %s\n' benchmark "s/run" rounds arguments
    while IFS=';' read -r name path kind display expected most args; do
        selected "$name" || continue
        n=$rounds
        [ "$most" != - ] && [ "$most" -lt "$n" ] && n=$most
        printf '%-26s %8s %7s  %s\n' "$name" "$expected" "$n" "$args"
        total=$((total + expected * n))
    done <<<"$BENCHES"
    echo "both builds, $rounds round(s): about $(((total * 2 + 59) / 60)) min"
    exit 0
fi

summarise() {
    python3 - "$1" <<'PY'
import json, os, re, statistics, sys

out = sys.argv[1]
benches = [l.rstrip('\n').split('\t') for l in open(os.path.join(out, 'benches.tsv'))]
aliases = {}
for line in open(os.path.join(out, 'aliases.tsv')):
    b, pat, rep = line.rstrip('\n').split('\t')
    aliases.setdefault(b, []).append((re.compile(pat), rep))
runs = [l.rstrip('\n').split('\t') for l in open(os.path.join(out, 'runs.tsv'))][1:]

DECOR = re.compile(r'/(iterations:\d+|real_time|manual_time|process_time|min_time:[\d.]+s?|repeats:\d+|threads:\d+)')
BOOKKEEPING = {'family_index', 'per_family_instance_index', 'repetitions', 'repetition_index', 'threads',
               'iterations'}
NUMBER = re.compile(r'^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?(x|%|s|ms)?$')


def gb_rows(path, bench):
    """Rows of a Google Benchmark JSON file: {name: {metric: value}}."""
    rows, errors = {}, []
    with open(path) as f:
        data = json.load(f)
    for b in data.get('benchmarks', []):
        if b.get('run_type') == 'aggregate':
            continue
        name = DECOR.sub('', b.get('name', '?'))
        for pat, rep in aliases.get(bench, []):
            name = pat.sub(rep, name)
        if b.get('error_occurred'):
            errors.append('%s: %s' % (name, b.get('error_message', 'error')))
            continue
        unit = b.get('time_unit', 'ns')
        metrics = {}
        for k, v in b.items():
            if k in BOOKKEEPING or isinstance(v, bool) or not isinstance(v, (int, float)):
                continue
            metrics[k + ('[%s]' % unit if k in ('real_time', 'cpu_time') else '')] = float(v)
        key, n = name, 2
        while key in rows:
            key, n = '%s#%d' % (name, n), n + 1
        rows[key] = metrics
    return rows, errors


def text_rows(path):
    """Lines of a printed table: {(shape, k): (tokens, [numbers])}, shape being
    the line with its numbers replaced by '#', k its occurrence."""
    rows, seen = {}, {}
    for line in open(path, errors='replace'):
        tokens = line.split()
        shape, values = [], []
        for t in tokens:
            core = t.strip('()[],:;|=')
            m = NUMBER.match(core)
            if m and core:
                shape.append(t.replace(core, '#'))
                values.append(float(m.group(1) + (m.group(2) or '')))
            else:
                shape.append(t)
        if not values:
            continue
        s = ' '.join(shape)
        k = seen.get(s, 0)
        seen[s] = k + 1
        rows[(s, k)] = (tokens, values)
    return rows


def filled(shape, values):
    """A line shape with its '#' placeholders replaced by the values."""
    values = iter(values)
    return re.sub(r'#', lambda m: fmt(next(values)), shape)


def all_keys(per_side):
    """Row keys of every run of both sides, in the order first seen."""
    keys = []
    for s in ('before', 'after'):
        for rows in per_side[s]:
            keys += [k for k in rows if k not in keys]
    return keys


def compared(name, row, column, before, after):
    """'b -> a (a/b)' of the medians, with the same figures added to the TSV."""
    b, a = med(before), med(after)
    tsv.append('\t'.join([name, row, column, str(len(before)), fmt(b), str(len(after)), fmt(a),
                          '%.4f' % (a / b) if a is not None and b else '']))
    return change(b, a)


def med(v):
    return statistics.median(v) if v else None


def fmt(x):
    if x is None:
        return '-'
    a = abs(x)
    if a != 0 and (a >= 1e6 or a < 1e-3):
        return '%.3g' % x
    return ('%.4g' % x) if a < 1e4 else '%.0f' % x


def change(b, a):
    if b is None or a is None:
        return '%s -> %s' % (fmt(b), fmt(a))
    r = '(%.2f)' % (a / b) if b else ''
    return '%s -> %s %s' % (fmt(b), fmt(a), r)


text_out, tsv = [], ['benchmark\trow\tcolumn\tbefore_n\tbefore_median\tafter_n\tafter_median\tafter/before']
meta = os.path.join(out, 'meta.txt')
if os.path.exists(meta):
    text_out += [open(meta).read().rstrip(), '']
text_out.append('median before -> median after (after / before); numbers equal in every run are left out')
for name, kind in benches:
    side_runs = {s: [r for r in runs if r[0] == name and r[1] == s] for s in ('before', 'after')}
    text_out.append('')
    status = []
    for s in ('before', 'after'):
        rs = side_runs[s]
        bad = [r for r in rs if r[3] != '0']
        secs = [float(r[4]) for r in rs if r[4] != '']
        status.append('%s %d run(s), %s s median%s' % (
            s, len(rs), fmt(med(secs)),
            (', failed: ' + ', '.join('round %s %s' % (r[2], 'missing' if r[3] == 'missing' else
                                                       'timed out' if r[3] == '124' else 'exit ' + r[3])
                                      for r in bad)) if bad else ''))
    text_out.append('== %s (%s)' % (name, '; '.join(status)))
    per_side = {}
    errors = []
    for s in ('before', 'after'):
        collected = []
        for r in side_runs[s]:
            base = os.path.join(out, 'raw', name, '%s-r%s' % (s, r[2]))
            try:
                if kind == 'gb':
                    rows, errs = gb_rows(base + '.json', name)
                    errors += ['%s: %s' % (s, e) for e in errs]
                else:
                    rows = text_rows(base + '.out')
                collected.append(rows)
            except (OSError, ValueError):
                pass
        per_side[s] = collected
    for e in sorted(set(errors)):
        text_out.append('  error %s (%d run(s))' % (e, errors.count(e)))
    if kind == 'gb':
        only = {'before': [], 'after': []}
        for n in all_keys(per_side):
            present = {s: any(n in rows for rows in per_side[s]) for s in ('before', 'after')}
            if not all(present.values()):
                only['before' if present['before'] else 'after'].append(n)
                continue
            metrics = []
            for s in ('before', 'after'):
                for rows in per_side[s]:
                    metrics += [m for m in rows.get(n, {}) if m not in metrics]
            parts = []
            for m in metrics:
                vals = {s: [rows[n][m] for rows in per_side[s] if m in rows.get(n, {})] for s in ('before', 'after')}
                allv = vals['before'] + vals['after']
                if not m.startswith(('real_time', 'cpu_time')) and len(set(allv)) <= 1:
                    continue
                parts.append('%s %s' % (m, compared(name, n, m, vals['before'], vals['after'])))
            text_out.append('  %s: %s' % (n, ', '.join(parts)))
        for s in ('before', 'after'):
            if only[s]:
                text_out.append('  only %s: %s' % (s, ', '.join(only[s])))
        continue
    # Printed tables: lines of the same shape and occurrence are paired.
    unpaired = {'before': [], 'after': []}
    for key in all_keys(per_side):
        vals = {s: [rows[key][1] for rows in per_side[s] if key in rows] for s in ('before', 'after')}
        if not vals['before'] or not vals['after']:
            unpaired['before' if vals['before'] else 'after'].append(key)
            continue
        tokens = next(rows[key][0] for rows in per_side['before'] if key in rows)
        cols = list(zip(*(vals['before'] + vals['after'])))
        varying = [len(set(c)) > 1 for c in cols]
        if not any(varying):
            continue
        line, col = [], 0
        for t, shape_t in zip(tokens, key[0].split()):
            if '#' in shape_t and NUMBER.match(t.strip('()[],:;|=')):
                if varying[col]:
                    row = key[0] + (' (%d)' % (key[1] + 1) if key[1] else '')
                    line.append('[%s]' % compared(name, row, '#%d' % (col + 1), [v[col] for v in vals['before']],
                                                  [v[col] for v in vals['after']]))
                else:
                    line.append(t)
                col += 1
            else:
                line.append(t)
        text_out.append('  ' + ' '.join(line))
    # Lines that changed shape: paired by their words alone, both sides shown.
    words = lambda k: ([w for w in re.sub(r'\S*#\S*', '', k[0]).split() if re.search(r'\w', w)], k[1])
    for kb in list(unpaired['before']):
        match = [ka for ka in unpaired['after'] if words(ka) == words(kb)]
        if len(match) != 1:
            continue
        ka = match[0]
        unpaired['after'].remove(ka)
        for label, side, key in (('shape differs, before:', 'before', kb), ('               after: ', 'after', ka)):
            medians = [med(list(c)) for c in zip(*[rows[key][1] for rows in per_side[side] if key in rows])]
            text_out.append('  %s %s' % (label, filled(key[0], medians)))
        unpaired['before'].remove(kb)
    for s in ('before', 'after'):
        if unpaired[s]:
            text_out.append('  %d line(s) only %s (see raw/%s)' % (len(unpaired[s]), s, name))

open(os.path.join(out, 'summary.txt'), 'w').write('\n'.join(text_out) + '\n')
open(os.path.join(out, 'summary.tsv'), 'w').write('\n'.join(tsv) + '\n')
print('\n'.join(text_out))
PY
}

if [ -n "$resummarise" ]; then
    summarise "$resummarise"
    exit $?
fi

[ $# -eq 2 ] || usage 2 >&2
before=$(cd "$1" 2>/dev/null && pwd) || { echo "no build folder $1" >&2; exit 2; }
after=$(cd "$2" 2>/dev/null && pwd) || { echo "no build folder $2" >&2; exit 2; }
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "rounds: a positive number" >&2; exit 2; }
if [ -n "$cpus" ]; then
    ncpu=$(count_cpus "$cpus") || exit 2
    pin=(taskset -c "$cpus")
else
    ncpu=$(nproc)
    pin=()
fi
[ -n "$out" ] || out="$after/bench-compare-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out/raw" "$out/work" || exit 2
out=$(cd "$out" && pwd)

# Where each build's sources stand.
describe() {
    local src
    src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2>/dev/null)
    if [ -n "$src" ] && git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
        echo "$1 (sources $src at $(git -C "$src" log -1 --format='%h %s' | cut -c1-70)$(
            [ -z "$(git -C "$src" status --porcelain --untracked-files=no)" ] || echo ', with local changes'))"
    else
        echo "$1"
    fi
}
{
    echo "before: $(describe "$before")"
    echo "after:  $(describe "$after")"
    echo "$rounds round(s), pinned to ${cpus:-no list} ($ncpu processors); load at the start $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/meta.txt"
cat "$out/meta.txt"

: >"$out/benches.tsv"
while IFS=';' read -r b pattern replacement; do
    printf '%s\t%s\t%s\n' "$b" "$pattern" "$replacement"
done <<<"$ALIASES" >"$out/aliases.tsv"
printf 'benchmark\tside\tround\tstatus\tseconds\tload\n' >"$out/runs.tsv"

while IFS=';' read -r name path kind display expected most args; do
    selected "$name" || continue
    n=$rounds
    [ "$most" != - ] && [ "$most" -lt "$n" ] && n=$most
    printf '%s\t%s\n' "$name" "$kind" >>"$out/benches.tsv"
    mkdir -p "$out/raw/$name"
    read -ra argv <<<"${args//@N@/$ncpu}"
    limit=$((expected * 8 > 600 ? expected * 8 : 600))
    for ((r = 1; r <= n; r++)); do
        for side in before after; do
            build=$before
            [ "$side" = after ] && build=$after
            exe="$build/$path"
            base="$out/raw/$name/$side-r$r"
            load=$(cut -d' ' -f1 /proc/loadavg)
            if [ ! -x "$exe" ]; then
                echo "not built: $exe" >"$base.err"
                printf '%s\t%s\t%s\tmissing\t\t%s\n' "$name" "$side" "$r" "$load" >>"$out/runs.tsv"
                echo "$name $side round $r: not built"
                continue
            fi
            extra=()
            [ "$kind" = gb ] && extra=(--benchmark_out="$base.json" --benchmark_out_format=json)
            wrap=(env -u DISPLAY)
            [ "$display" = x ] && wrap=(xvfb-run -a -s "-screen 0 1600x1200x24")
            # Each run's temporary files (GEGL's input, generated images) go
            # with it, so that a later run starts from the same disk state.
            rm -rf "$out/work" && mkdir -p "$out/work/tmp"
            t0=$(date +%s.%N)
            (cd "$out/work" && TMPDIR="$out/work/tmp" timeout -k 10 "$limit" "${pin[@]}" "${wrap[@]}" "$exe" "${argv[@]}" "${extra[@]}" \
                >"$base.out" 2>"$base.err" </dev/null)
            status=$?
            seconds=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
            printf '%s\t%s\t%s\t%s\t%.1f\t%s\n' "$name" "$side" "$r" "$status" "$seconds" "$load" >>"$out/runs.tsv"
            printf '%s %s round %d: exit %d, %.1f s, load %s\n' "$name" "$side" "$r" "$status" "$seconds" "$load"
        done
    done
done <<<"$BENCHES"
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/meta.txt"
rm -rf "$out/work"

summarise "$out"
echo
echo "raw outputs and summary in $out"
