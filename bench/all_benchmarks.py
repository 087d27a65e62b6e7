#!/usr/bin/env python3
"""Every benchmark of bench/benchmarks.list once, in one sitting, pinned to
the same processors, then one table: each row's time (or rate) beside its
peer's, ours / peer as a time ratio (below 1: ours faster) and the target
beside it; rows measured against memcpy give its target as a share of
memcpy's throughput turned into a time ratio; memory rows give their own
bound. The scale table of bench_scale follows as it printed it.

  all_benchmarks.py BUILD [-c CPUS] [-o DIR] [-b A,B] [-s DIR]

BUILD is a build folder configured with -DLUMIDOR_BENCH=ON and its benchmark
targets built (bench/all-benchmarks.sh builds build-bench/ first). -c pins
every run with taskset (default: the last eight processors, or all when
fewer); the thread counts given to the programs follow it. -o keeps each
run's output in DIR (default BUILD/bench-all-<date>-<time>); -b runs only the
named benchmarks; -s prints the table of an earlier sitting's folder again.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
NUM = r'([-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)'


def read_list():
    """The benchmarks of the sitting: dicts of name, path, kind, display, args."""
    benches = []
    for line in open(os.path.join(HERE, 'benchmarks.list')):
        if line.startswith('#') or not line.strip():
            continue
        f = line.rstrip('\n').split(';')
        compared, sitting = f[6], f[7]
        if sitting == '-':
            continue
        args = compared if sitting == '=' else sitting
        benches.append(dict(name=f[0], path=f[1], kind=f[2], display=f[3] == 'x', args=args.split()))
    return benches


def count_cpus(spec):
    n = 0
    for part in spec.split(','):
        m = re.fullmatch(r'(\d+)-(\d+)', part)
        n += int(m.group(2)) - int(m.group(1)) + 1 if m else 1
    return n


# ---- Rows ---------------------------------------------------------------------------
# A row: (benchmark, name, ours, peer, unit, ratio, target, note). ratio is
# ours / peer in time; target the largest ratio that meets the row's goal
# (None: no goal set). A memory row has no peer: its ratio is None and the
# target bounds `ours` itself.


class Rows:
    def __init__(self, bench):
        self.bench, self.rows = bench, []

    def time(self, name, ours, peer, unit='ms', target=1.0, note=''):
        """Two times (lower is better)."""
        self.rows.append((self.bench, name, ours, peer, unit, ours / peer if peer else None, target, note))

    def rate(self, name, ours, peer, unit, target=1.0, note=''):
        """Two rates (higher is better): the time ratio is peer / ours."""
        self.rows.append((self.bench, name, ours, peer, unit, peer / ours if ours else None, target, note))

    def ratio(self, name, ratio, target=1.0, note=''):
        """A time ratio the benchmark printed itself."""
        self.rows.append((self.bench, name, None, None, '', ratio, target, note))

    def bound(self, name, value, unit, limit, note=''):
        """A value with an upper bound of its own (memory)."""
        self.rows.append((self.bench, name, value, None, unit, None, limit, note))


def lines_matching(text, pattern):
    return [m for m in (re.match(pattern, l.rstrip()) for l in text.splitlines()) if m]


def gb_rows(data):
    """Google Benchmark rows without aggregates: [(name, dict)]."""
    out = []
    for b in data.get('benchmarks', []):
        if b.get('run_type') == 'aggregate' or b.get('error_occurred'):
            continue
        name = re.sub(r'/(iterations:\d+|real_time|manual_time|process_time|min_time:[\d.]+s?)', '', b['name'])
        out.append((name, b))
    return out


def gb_paired(r, data, target=1.0, baselines=None, baseline_note=''):
    """Rows with a ratio counter (bench/PairedTiming.h and its likes); rows whose
    name matches baselines time a yardstick beside the peer, not ours: no target."""
    for name, b in gb_rows(data):
        if 'ratio' not in b:
            continue
        baseline = bool(baselines and re.search(baselines, name))
        row_target = None if baseline else target
        peers = [k for k in b if k.endswith('_ms') and not k.startswith('ours') and not k.endswith('_cpu_ms')]
        note = ''
        if 'ratio_min' in b:
            note = 'rounds %.2f..%.2f' % (b['ratio_min'], b['ratio_max'])
        if 'cpu_ratio' in b:
            note += '%sprocessor time %.2f' % ('; ' if note else '', b['cpu_ratio'])
        if baseline:
            note += '; ' + baseline_note
        if 'ours_ms' in b and peers:
            r.time(name, b['ours_ms'], b[peers[0]], 'ms', row_target, note + ('; peer ' + peers[0][:-3]))
        else:
            r.ratio(name, b['ratio'], row_target, note)


def real_ms(b):
    scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b.get('time_unit', 'ns')]
    return b['real_time'] * scale


def gb_against(r, data, peer_pattern, ours_pattern, target=None, note='', by_bytes=False):
    """Rows timed beside one peer row of the same program (memcpy, the peer's own row);
    by_bytes: compared by bytes per second (rows that move other amounts)."""
    rows = gb_rows(data)
    peer = [b for n, b in rows if re.search(peer_pattern, n)]
    if not peer:
        return
    for n, b in rows:
        if not re.search(ours_pattern, n) or re.search(peer_pattern, n):
            continue
        if by_bytes and b.get('bytes_per_second') and peer[-1].get('bytes_per_second'):
            r.rate(n, b['bytes_per_second'] / 1e9, peer[-1]['bytes_per_second'] / 1e9, 'GB/s', target, note)
        else:
            r.time(n, real_ms(b), real_ms(peer[-1]), 'ms', target, note)


def parse_xform_build(r, text, data):
    for m in lines_matching(text, r'^(\S.*?)\s+%s\s+%s\s+%s$' % (NUM, NUM, NUM)):
        r.time('build ' + m.group(1), float(m.group(2)), float(m.group(3)), 'ms')


def parse_processors(r, text, data):
    for m in lines_matching(text, r'^(\S.*?)\s+(\d+)\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s$' % ((NUM,) * 6)):
        r.rate('%s, %s thread(s)' % (m.group(1), m.group(2)), float(m.group(3)), float(m.group(4)), 'Mpx/s',
               note='processor time %.2f' % (float(m.group(8)) and 1 / float(m.group(8))))


def parse_processors_big(r, text, data):
    for m in lines_matching(text, r'.*peak beyond .*samples: %s MiB \(target: at most %s MiB\)' % (NUM, NUM)):
        r.bound('30000 x 30000 RGB -> CMYK, peak beyond the samples', float(m.group(1)), 'MiB', float(m.group(2)),
                'the planes\' own records included')


def parse_paint_history(r, text, data):
    ours = lines_matching(text, r'^ours\s+%s\s+%s$' % (NUM, NUM))
    gegl = lines_matching(text, r'^gegl\s+%s\s+%s$' % (NUM, NUM))
    if ours and gegl:
        r.time('paint step, time', float(ours[0].group(1)), float(gegl[0].group(1)), 'ms')
        r.time('paint step, memory', float(ours[0].group(2)), float(gegl[0].group(2)), 'KB')


def parse_layer_blend(r, text, data):
    # With GB/s: throughput over memcpy's; without: pixman's time over ours.
    for m in lines_matching(text, r'^(\S.*?)\s+%s\s+(?:%s\s+)?%sx$' % (NUM, NUM, NUM)):
        name, share = m.group(1), float(m.group(4))
        if m.group(3) is None:
            r.ratio(name + ' / pixman', 1 / share)
        else:
            r.ratio(name + ' / memcpy (throughput %.2f)' % share, 1 / share, None)


def parse_scene_graph(r, text, data):
    for m in lines_matching(text, r'^(\S.*?\))\s+%s\s+%s\s+%s\s+%s\s+%s$' % ((NUM,) * 5)):
        r.time('full render / ' + m.group(1), float(m.group(2)), float(m.group(5)), 'ms',
               note='peer net of its load-only run')


def parse_gpu(r, text, data):
    for m in lines_matching(text, r'^(ARGB|XRGB|XRGB set opaque|LuminanceAlpha|Uniform ARGB)\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s$'
                            % ((NUM,) * 6)):
        r.time('texture upload ' + m.group(1), float(m.group(2)), float(m.group(3)), 'us',
               note='fastest rounds %.2f' % (float(m.group(4)) / float(m.group(5))))


def parse_selection_outline(r, text, data):
    def median(label):
        m = lines_matching(text, r'^%s\s+%s' % (re.escape(label), NUM))
        return float(m[0].group(1)) if m else None
    peer = median('cv::findContours (LIST, SIMPLE)')
    for label in ('MaskOutline::Build, traced again', 'MaskOutline::Build, first trace'):
        ours = median(label)
        if ours is not None and peer:
            r.time('outline 8000^2, ' + label.split(', ')[1], ours, peer, 'ms', note='peer findContours')
    for m in lines_matching(text, r'^peak added while tracing \(VmHWM\)\s+%s MiB' % NUM):
        r.bound('outline 30000^2 16-bit, peak added while tracing', float(m.group(1)), 'MiB', None)


def parse_viewport(r, text, data):
    for m in lines_matching(text, r'^(\S.*?)\s+(\d+)\s+(\d+)\s+' + r'\s+'.join([NUM] * 9) + '$'):
        name = m.group(1)
        r.time('viewport %s, median frame' % name, float(m.group(5)), float(m.group(7)), 'ms',
               note='sum %.2f' % float(m.group(12)), target=1.0)
    for m in lines_matching(text, r'^(first|again)\s+%s\s+%s\s+%s\s+%s\s+%s' % ((NUM,) * 5)):
        r.time('display conversion, ' + m.group(1), float(m.group(2)), float(m.group(3)), 'ms', note='peer lcms')


def parse_motion(r, text, data):
    threads = lines_matching(text, r'^image .*, (\d+) thread')
    t = threads[0].group(1) if threads else '?'
    for m in lines_matching(text, r'^(\S.*?)\s+ours\s+%s s\s+peer\s+%s s\s+ratio' % (NUM, NUM)):
        r.time('%s, %s thread(s)' % (m.group(1), t), float(m.group(2)), float(m.group(3)), 's')


def parse_window(r, text, data):
    for m in lines_matching(text, r'^(Start to an active filter|OK write-back)\s+ours\s+%s ms\s+peer\s+%s ms' % (NUM, NUM)):
        target = 1.1 if m.group(1).startswith('Start') else None
        r.time('window 6000x4000 16-bit, ' + m.group(1), float(m.group(2)), float(m.group(3)), 'ms', target=target,
               note='peer the windowless Start')
    for m in lines_matching(text, r'^peak (window|windowless)\s.*Start\'s peak %s MiB = %s x the image' % (NUM, NUM)):
        r.bound('peak of Start, %s, 20000x15000 8-bit (x image bytes)' % m.group(1), float(m.group(3)), 'x',
                5.0 if m.group(1) == 'window' else None, note='%.0f MiB' % float(m.group(2)))


def parse_scale(r, text, data):
    pass  # printed whole below the table


def parse_simd(r, text, data):
    # set | B/smp | ... levels, stream, memcpy | peer name, peer GB/s | top/mc target vs-pr | tile...
    for line in text.splitlines():
        cells = [c.strip() for c in line.split('|')]
        if len(cells) < 5 or not re.match(r'^[\d.]+\s+[\d.]+\s+[\d.]+$', cells[3]):
            continue
        name = re.sub(r'\s+\d+$', '', cells[0])
        top_mc, target, vs_peer = (float(x) for x in cells[3].split())
        peer = re.sub(r'\s+[\d.]+$', '', cells[2])
        r.ratio(name + ' / memcpy (throughput %.2f)' % top_mc, 1 / top_mc, 1 / target,
                note='target %.2f of memcpy' % target)
        r.ratio(name + ' / ' + peer, 1 / vs_peer)


def parse_composite(r, text, data):
    # set B/smp | ms | GB/s | peer | l1/mc pr/l1 l0/l1 | target
    peer, bound = None, None  # of the last row with a peer: its level-2 line follows it
    for line in text.splitlines():
        cells = [c.strip() for c in line.split('|')]
        if len(cells) < 6 or not re.match(r'^[\d.]+\s+[\d.]+\s+[\d.]+$', cells[4]):
            continue
        name = re.sub(r'\s+\d+$', '', cells[0])
        mc, pr, _ = (float(x) for x in cells[4].split())
        goal = cells[5]
        share = re.search(r'l1/mc >= ([\d.]+)', goal)
        r.ratio(name + ' / memcpy (throughput %.2f)' % mc, 1 / mc, 1 / float(share.group(1)) if share else None,
                note=goal)
        if cells[3] and not cells[3].startswith('(') and pr > 0:
            m = re.search(r'l1 <= ([\d.]+)x', goal)  # a peer ours may trail by that much
            peer, bound = cells[3], float(m.group(1)) if m else 1.0
            r.ratio(name + ' / ' + peer, 1 / pr, bound)
        elif cells[3].startswith('(level 2') and peer and pr > 0:
            # The processor's own level, the path that runs, beside the same peer.
            r.ratio(name + ' / ' + peer, 1 / pr, bound)
        elif not cells[3].startswith('('):
            peer = None


def parse_blend(r, text, data):
    # A target only where the peer does our work. OpenCV's operations read
    # no alpha and pixman's ADD sums premultiplied pixels (no alpha union, no
    # division): both meet ours on the rows of opaque layers, and beside the
    # compositing rows they show what the alpha compositing costs.
    for line in text.splitlines():
        cells = [c.strip() for c in line.split('|')]
        m = re.match(r'^(\S+)\s+(8-bit|8 opaque|16-bit|float)$', cells[0]) if len(cells) == 5 else None
        if not m:
            continue
        opaque = m.group(2) == '8 opaque'
        for side in cells[2], cells[3]:  # peer name, ms, its time over ours
            p = re.match(r'^(\S.*?)\s+%s\s+%s$' % (NUM, NUM), side)
            if not p or float(p.group(3)) <= 0:
                continue
            same = opaque or not (p.group(1).startswith('cv::') or m.group(1) == 'lin-dodge')
            r.ratio('%s / %s' % (cells[0], p.group(1)), 1 / float(p.group(3)), 1.0 if same else None,
                    '' if same else '%s; same work: the 8 opaque row' % (
                        'opaque operation' if p.group(1).startswith('cv::') else 'premultiplied sum'))


def parse_strokes(r, text, data):
    for m in lines_matching(text, r'^(\d+)\s+(photo|synthetic)\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s$' % ((NUM,) * 7)):
        r.time('mix map %s, %s thread(s)' % (m.group(2), m.group(1)), float(m.group(3)), float(m.group(4)), 's',
               note='processor time %.2f' % (float(m.group(6)) / float(m.group(7))))


def parse_stroke_path(r, text, data):
    for m in lines_matching(text, r'^(deblur|motion|radial)\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s\s+%s$' % ((NUM,) * 9)):
        r.time('%s through unchanged strokes' % m.group(1), float(m.group(4)), float(m.group(2)), 's', 1.1,
               note='peer the mode alone; first run %.2f s; alpha-weighted effect %.2f s' %
               (float(m.group(3)), float(m.group(5))))


def parse_themes(r, text, data):
    for m in lines_matching(text, r'^%s\s+%s\s+%s\s+%s\s+%s\s+%s\s+\S+\s+%s' % ((NUM,) * 7)):
        r.time('theme sheet classic, %s00 %%' % m.group(1)[0], max(float(m.group(2)), float(m.group(3))),
               float(m.group(5)), 'ms', note='peer Fusion')
        r.time('theme sheet ModernDarkShadow, %s00 %%' % m.group(1)[0], float(m.group(4)), float(m.group(5)), 'ms',
               note='peer Fusion')


PARSERS = {
    'bench_xform_build': parse_xform_build,
    'bench_processors': parse_processors,
    'bench_processors_big': parse_processors_big,
    'bench_controls': lambda r, t, d: gb_paired(r, d),
    'bench_datastorage': lambda r, t, d: gb_against(r, d, r'^BM_Memcpy/16777216$', r'^BM_(?!Memcpy)', None,
                                                    'peer memcpy', True),
    'bench_datastorage_levels': lambda r, t, d: gb_paired(r, d, 1.0, r'^BM_HalveFloorPaired',
                                                          "the memory floor of a halving, not ours"),
    'bench_dataview': lambda r, t, d: gb_paired(r, d, None),
    'deblur_bench': lambda r, t, d: gb_against(r, d, r'^BM_GuidedFilter_OpenCV', r'^BM_GuidedFilter_Lumidor', 1.0,
                                               'peer ximgproc guidedFilter'),
    'bench_document_path': lambda r, t, d: gb_paired(r, d),
    'bench_paint_history': parse_paint_history,
    'bench_gradient': lambda r, t, d: gb_paired(r, d),
    'bench_layer_blend': parse_layer_blend,
    'bench_scene_graph': parse_scene_graph,
    'bench_framework': lambda r, t, d: gb_against(r, d, r'^runMemcpy', r'^run', note='peer memcpy'),
    'bench_gpu': parse_gpu,
    'bench_selection_outline': parse_selection_outline,
    'bench_viewport': parse_viewport,
    'bench_lens': lambda r, t, d: gb_paired(r, d),
    'bench_motion_1': parse_motion,
    'bench_motion_all': parse_motion,
    'bench_resample': lambda r, t, d: gb_paired(r, d),
    'bench_scale': parse_scale,
    'bench_simd': parse_simd,
    'bench_composite': parse_composite,
    'bench_blend': parse_blend,
    'bench_strokes': parse_strokes,
    'bench_stroke_path': parse_stroke_path,
    'bench_themes': parse_themes,
    'bench_window': parse_window,
}


# ---- The sitting ------------------------------------------------------------------------


def run_all(build, out, benches, cpus):
    ncpu = count_cpus(cpus)
    status = {}
    for b in benches:
        exe = os.path.join(build, b['path'])
        base = os.path.join(out, b['name'])
        if not os.access(exe, os.X_OK):
            status[b['name']] = 'not built'
            print('%-26s not built: %s' % (b['name'], exe), flush=True)
            continue
        args = [a.replace('@N@', str(ncpu)) for a in b['args']]
        if b['kind'] == 'gb':
            args += ['--benchmark_out=%s.json' % base, '--benchmark_out_format=json']
        wrap = ['xvfb-run', '-a', '-s', '-screen 0 1600x1200x24'] if b['display'] else ['env', '-u', 'DISPLAY']
        work = os.path.join(out, 'work')
        subprocess.run(['rm', '-rf', work])
        os.makedirs(os.path.join(work, 'tmp'))
        env = dict(os.environ, TMPDIR=os.path.join(work, 'tmp'))
        t0 = time.time()
        with open(base + '.out', 'w') as o, open(base + '.err', 'w') as e:
            try:
                rc = subprocess.run(['taskset', '-c', cpus] + wrap + [exe] + args, stdout=o, stderr=e, cwd=work,
                                    env=env, stdin=subprocess.DEVNULL, timeout=3600).returncode
            except subprocess.TimeoutExpired:
                rc = 'timed out'
        status[b['name']] = 'exit %s, %.0f s' % (rc, time.time() - t0)
        print('%-26s %s' % (b['name'], status[b['name']]), flush=True)
    subprocess.run(['rm', '-rf', os.path.join(out, 'work')])
    with open(os.path.join(out, 'status.json'), 'w') as f:
        json.dump(status, f)


def fmt(x):
    if x is None:
        return '-'
    a = abs(x)
    return '%.3g' % x if a and (a >= 1e5 or a < 0.01) else ('%.2f' % x if a < 100 else '%.0f' % x)


def table(out, benches):
    status = json.load(open(os.path.join(out, 'status.json'))) if os.path.exists(
        os.path.join(out, 'status.json')) else {}
    rows, scale = [], ''
    for b in benches:
        base = os.path.join(out, b['name'])
        if not os.path.exists(base + '.out'):
            continue
        text = open(base + '.out', errors='replace').read()
        data = {}
        if os.path.exists(base + '.json'):
            try:
                data = json.load(open(base + '.json'))
            except ValueError:
                pass
        r = Rows(b['name'])
        try:
            PARSERS.get(b['name'], lambda *a: None)(r, text, data)
        except (ValueError, IndexError, KeyError, ZeroDivisionError) as e:
            r.ratio('(output not read: %s)' % e, None, None)
        if not r.rows and b['name'] != 'bench_scale':
            r.ratio('(no rows read; %s)' % status.get(b['name'], 'no status'), None, None)
        rows += r.rows
        if b['name'] == 'bench_scale':
            scale = text
    head = ('benchmark', 'row', 'ours', 'peer', 'unit', 'ours/peer', 'target', '', 'note')
    lines = [head]
    for bench, name, ours, peer, unit, ratio, target, note in rows:
        if ratio is None and peer is None and ours is not None:  # a bounded value
            met = '' if target is None else ('ok' if ours <= target else 'OVER')
            lines.append((bench, name, fmt(ours), '-', unit, '-', '<= %s %s' % (fmt(target), unit) if target else '-',
                          met, note))
            continue
        met = '' if target is None or ratio is None else ('ok' if ratio <= target * 1.0001 else 'OVER')
        lines.append((bench, name, fmt(ours), fmt(peer), unit, fmt(ratio),
                      '<= %s' % fmt(target) if target else '-', met, note))
    widths = [max(len(str(l[i])) for l in lines) for i in range(len(head) - 1)]
    print()
    for l in lines:
        print('  '.join(str(c).ljust(w) if i in (0, 1, 4, 7) else str(c).rjust(w)
                        for i, (c, w) in enumerate(zip(l, widths))) + '  ' + l[-1])
    over = sum(1 for l in lines[1:] if l[7] == 'OVER')
    print('\n%d row(s), %d over their target. ours/peer: time ratio (below 1: ours faster); a rate row (Mpx/s) '
          'gives the\npeer\'s rate over ours; memcpy rows give the share of memcpy\'s throughput in the row name.'
          % (len(lines) - 1, over))
    if scale:
        print('\n== bench_scale\n' + scale.rstrip())
    bad = {k: v for k, v in status.items() if not v.startswith('exit 0')}
    if bad:
        print('\nruns that did not end well: ' + '; '.join('%s: %s' % kv for kv in bad.items()))


def main():
    p = argparse.ArgumentParser(usage=__doc__)
    p.add_argument('build', nargs='?')
    p.add_argument('-c', dest='cpus')
    p.add_argument('-o', dest='out')
    p.add_argument('-b', dest='only')
    p.add_argument('-s', dest='again')
    a = p.parse_args()
    benches = read_list()
    if a.only:
        names = a.only.split(',')
        benches = [b for b in benches if b['name'] in names]
    if a.again:
        table(a.again, benches)
        return
    if not a.build:
        p.error('a build folder, or -s DIR')
    build = os.path.abspath(a.build)
    n = os.cpu_count() or 1
    cpus = a.cpus or ('%d-%d' % (n - 8, n - 1) if n > 8 else '0-%d' % (n - 1))
    out = os.path.abspath(a.out or os.path.join(build, time.strftime('bench-all-%Y%m%d-%H%M%S')))
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'meta.txt'), 'w') as f:
        f.write('build %s, pinned to %s, load at the start %s\n' % (build, cpus, open('/proc/loadavg').read().split()[:3]))
    print(open(os.path.join(out, 'meta.txt')).read().rstrip(), flush=True)
    run_all(build, out, benches, cpus)
    table(out, benches)
    print('\nraw outputs in ' + out)


if __name__ == '__main__':
    sys.exit(main())
