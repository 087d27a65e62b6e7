#!/usr/bin/env python3
"""Fails when a configured build folder used a Debian package that the
default set-up would not install.

A machine that built once often has more packages than scripts/setup.sh
installs (the benchmark and fuzzing peers, a developer's own tools), and a
build that quietly uses one of them passes there and stops on a fresh
machine. So this looks at the files the build actually used:
  - the package configuration files behind every *_DIR entry of
    CMakeCache.txt;
  - the .pc files of every module pkg_check_modules read, with the modules
    they require;
  - the system headers every object was compiled with (ninja's deps log);
  - the system files the build rules and the tests name: compilers, tools,
    the libraries on the link lines, every CMake file the configure run
    read, the programs tests run.
Cache entries alone do not count: CMake's find modules note every library
they come across, used or not.
maps each to its package with dpkg, and names every package that is neither
in set-up's default list (with the benchmark or fuzzing list in a folder
configured for them), nor in the dependency closure of those, nor part of
every Debian system (Essential or required).

  setup_covers_build.py BUILD_DIR [--setup scripts/setup.sh]
"""
import argparse
import glob
import os
import re
import subprocess
import sys
from collections import defaultdict, deque

SYSTEM_PREFIX = "/usr/"


def set_up_packages(setup_sh, lists):
    """The words of setup.sh's `<list>=( ... )` arrays, comments dropped."""
    text = "\n".join(re.sub(r"(^|\s)#.*", "", line) for line in open(setup_sh, encoding="utf-8"))
    words = set()
    for name in lists:
        m = re.search(rf"^{name}=\((.*?)\)", text, re.S | re.M)
        if not m:
            sys.exit(f"{setup_sh}: no {name}=( ... ) list found")
        words.update(m.group(1).split())
    return words


def read_cache(build):
    entries = []
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^([^#/][^:=]*):([A-Z]+)=(.*)$", line.rstrip("\n"))
            if m:
                entries.append(m.groups())
    return entries


def pc_files(modules):
    """The .pc files of these modules and of every module they require."""
    seen, todo, files = set(), deque(modules), set()
    while todo:
        mod = todo.popleft()
        if mod in seen:
            continue
        seen.add(mod)
        path = subprocess.run(["pkg-config", "--path", mod], capture_output=True, text=True)
        files.update(path.stdout.split())
        for opt in ("--print-requires", "--print-requires-private"):
            req = subprocess.run(["pkg-config", opt, mod], capture_output=True, text=True)
            for line in req.stdout.splitlines():
                if line.split():
                    todo.append(line.split()[0])
    return files


def named_paths(text):
    """Absolute /usr paths named in a ninja or CMake file (also behind -I, -L)."""
    for token in re.split(r"[\s;:,=\"'$()]+", text):
        for flag in ("-isystem", "-I", "-L"):
            if token.startswith(flag + "/"):
                token = token[len(flag):]
        if token.startswith(SYSTEM_PREFIX):
            yield token


def used_files(build, source):
    """{system file: what used it} for everything the build read from /usr."""
    used = {}

    def add(path, why):
        path = os.path.normpath(path)
        if path.startswith(SYSTEM_PREFIX) and not path.startswith((source + "/", build + "/")):
            used.setdefault(path, why)

    cache = read_cache(build)
    for name, kind, value in cache:
        if kind == "PATH" and name.endswith("_DIR") and os.path.isdir(value):
            for cfg in glob.glob(os.path.join(value, "*Config.cmake")) + glob.glob(os.path.join(value, "*-config.cmake")):
                add(cfg, f"CMakeCache {name}")
    modules = [value for name, kind, value in cache if kind == "INTERNAL" and name.endswith("_MODULE_NAME") and value]
    for pc in pc_files(modules):
        add(pc, "pkg-config")

    # The build rules name the compilers, tools and libraries they run and
    # link, and every CMake file the configure run read; the tests name the
    # programs they run.
    named = [os.path.join(build, "build.ninja"), os.path.join(build, "CMakeFiles", "rules.ninja")]
    named += glob.glob(os.path.join(build, "**", "CTestTestfile.cmake"), recursive=True)
    for path in named:
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                for p in set(named_paths(f.read())):
                    if os.path.isfile(p):
                        add(p, f"named in {os.path.relpath(path, build)}")

    # The headers each object was compiled with. -n: only read the logs
    # (without it ninja may rewrite them).
    deps = subprocess.run(["ninja", "-n", "-C", build, "-t", "deps"], capture_output=True, text=True)
    if deps.returncode != 0:
        sys.exit(f"ninja -t deps failed in {build}: {deps.stderr.strip()}")
    target = None
    for line in deps.stdout.splitlines():
        if not line.startswith(" "):
            target = line.split(":", 1)[0]
        elif line.strip().startswith(SYSTEM_PREFIX):
            add(line.strip(), f"compiling {target}")
    return used


def owners(paths):
    """{path: package} through dpkg -S; a path dpkg does not know under its
    own name is tried as its /usr-merged twin and with its links resolved."""
    found = {}

    def ask(names):
        for i in range(0, len(names), 500):
            out = subprocess.run(["dpkg", "-S", *names[i:i + 500]], capture_output=True, text=True)
            for line in out.stdout.splitlines():
                if line.startswith("diversion "):
                    continue
                pkgs, _, path = line.partition(": ")
                if path and path not in found:
                    found[path] = pkgs.split(",")[0].split(":")[0].strip()

    paths = sorted(paths)
    ask(paths)
    alias = {}
    for p in paths:
        if p in found:
            continue
        for twin in ("/" + p[len("/usr/"):], os.path.realpath(p)):
            if twin != p:
                alias.setdefault(p, []).append(twin)
    ask(sorted({t for ts in alias.values() for t in ts}))
    result = {}
    for p in paths:
        pkg = found.get(p) or next((found[t] for t in alias.get(p, []) if t in found), None)
        result[p] = pkg
    return result


def installed():
    fields = "${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}\t${Depends}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fields], capture_output=True, text=True, check=True)
    pkgs, providers = {}, defaultdict(set)
    for line in out.stdout.splitlines():
        name, status, essential, priority, provides, predepends, depends = (line.split("\t") + [""] * 7)[:7]
        if not status.startswith("ii"):
            continue
        pkgs[name] = (essential == "yes" or priority == "required", predepends + ", " + depends)
        for p in provides.split(","):
            if p.split():
                providers[p.split()[0].split(":")[0]].add(name)
    return pkgs, providers


def closure(roots, pkgs, providers):
    """Every installed package the roots pull in through Depends and
    Pre-Depends, any installed alternative of a choice counted."""
    seen, todo = set(), deque(roots)
    while todo:
        name = todo.popleft()
        for real in ({name} if name in pkgs else set()) | providers.get(name, set()):
            if real in seen:
                continue
            seen.add(real)
            for clause in pkgs[real][1].split(","):
                for alt in clause.split("|"):
                    if alt.split():
                        todo.append(alt.split()[0].split(":")[0])
    return seen


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    source = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap.add_argument("--setup", default=os.path.join(source, "scripts", "setup.sh"))
    args = ap.parse_args()
    build = os.path.realpath(args.build)

    # A folder configured for the benchmarks or the fuzz targets may use
    # what their set-up options add.
    cache = {name: value for name, _, value in read_cache(build)}
    lists = ["packages"] + [f"{opt}_packages" for opt in ("bench", "fuzz")
                            if cache.get(f"LUMIDOR_{opt.upper()}", "OFF").upper() in ("ON", "1", "TRUE", "YES")]
    listed = set_up_packages(args.setup, lists)
    pkgs, providers = installed()
    absent = sorted(p for p in listed if p not in pkgs and p not in providers)
    if absent:
        print("note: listed but not installed (their dependencies are not counted): " + " ".join(absent))
    covered = closure(listed, pkgs, providers) | {p for p, (base, _) in pkgs.items() if base}

    used = used_files(build, source)
    owner = owners(used)
    missing = defaultdict(list)
    unowned = []
    for path, pkg in sorted(owner.items()):
        if pkg is None:
            unowned.append(path)
        elif pkg not in covered:
            missing[pkg].append(path)

    print(f"{build}: {len(used)} system files used, from {len(set(owner.values()) - {None})} packages")
    fail = False
    for pkg, files in sorted(missing.items()):
        fail = True
        print(f"FAIL: {pkg} is used by the build but not installed by the set-up's {' + '.join(lists)} "
              f"({args.setup}); e.g.")
        for f in files[:3]:
            print(f"    {f}  ({used[f]})")
    for path in unowned:
        fail = True
        print(f"FAIL: {path} ({used[path]}) belongs to no package; a fresh machine would not have it")
    if not fail:
        print(f"every package the build used comes with the set-up's {' + '.join(lists)}")
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main())
