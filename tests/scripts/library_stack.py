#!/usr/bin/env python3
"""The configured build's libraries form the stack that docs/LAYOUT.md draws.

  library_stack.py BUILD_DIR SOURCE_DIR

Reads lumidor_link_graph.txt, which the configure run writes into the build
folder (cmake/Lumidor.cmake: every library, the project's libraries and the
Qt modules it links and those it hands on to its users, its sources and
headers, where Qt's widget modules keep their headers), and the build's
compile_commands.json, and fails
  - on any cycle of links among the build's libraries, naming one;
  - when a library of the product (outside tests/, bench/ and tools/) has no
    floor in docs/LAYOUT.md's stack, or the stack names a library the build
    does not define;
  - when such a library links one that does not stand below it;
  - when a source or header of such a library includes a header of another
    library that does not stand below it;
  - when a widget-free library links Qt Widgets or Qt OpenGL or a widget
    library, or they reach it through the usage requirements of what it links
    (a static library's private link, $<LINK_ONLY:...>, hands on none);
  - when a source of a widget-free library, or any project header it
    includes, followed from header to header, includes a header of Qt
    Widgets or Qt OpenGL or one of a widget library;
  - when a widget-free library compiles with QT_WIDGETS_LIB or QT_OPENGL_LIB
    or with their headers' folders on its include path.
The stack is the fenced block under the heading "## The stack": one floor a
line, its number first, the libraries (lumidor_...) on it after; a floor sees
only the floors below it, never its own neighbours. The widget-free libraries
are those LAYOUT.md names in "the widget-free ones (...)": a name, or a name
ending in * for every library it begins (lumidor_document*), and a name after
"but" left out of the ones before it. A widget library is
one whose own sources include a Qt Widgets or Qt OpenGL header and that does
not stand below every widget-free library (the foundation under them, the
application object and the themes, uses those modules for its own sake).
"""
import json
import os
import re
import sys
from collections import defaultdict, deque

OUTSIDE_STACK = ("tests", "bench", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
WIDGET_MODULES = ("Qt5::Widgets", "Qt5::OpenGL")
WIDGET_DEFINES = ("QT_WIDGETS_LIB", "QT_OPENGL_LIB")
OBJECT_DIR = re.compile(r"CMakeFiles/([^/\s]+)\.dir/")


def read_graph(build):
    path = os.path.join(build, "lumidor_link_graph.txt")
    if not os.path.exists(path):
        sys.exit(f"FAIL: {path} is missing (written by the configure run)")
    folder, links, sources = {}, defaultdict(list), defaultdict(list)
    qt_links, qt_headers, hands_on = defaultdict(list), {}, defaultdict(list)
    for line in open(path, encoding="utf-8"):
        kind, name, value = line.rstrip("\n").split("\t")
        if kind == "library":
            folder[name] = value
        elif kind == "link":
            links[name].append(value)
        elif kind == "source":
            sources[name].append(value)
        elif kind == "qtlink":
            qt_links[name].append(value)
        elif kind == "qtheaders":
            qt_headers[name] = value
        elif kind == "interface":
            hands_on[name].append(value)
    return folder, links, sources, qt_links, qt_headers, hands_on


def read_stack(layout):
    """{library: floor} from the fenced block under "## The stack"."""
    floors, in_section, in_block = {}, False, False
    for line in open(layout, encoding="utf-8"):
        if line.startswith("## "):
            in_section = line.strip() == "## The stack"
            continue
        if not in_section:
            continue
        if line.startswith("```"):
            if in_block:
                break
            in_block = True
            continue
        m = re.match(r"\s*(\d+)\s", line)
        if in_block and m:
            for lib in re.findall(r"\blumidor_\w+", line):
                floors[lib] = int(m.group(1))
    return floors


def read_widget_free(layout):
    """The names LAYOUT.md gives as "the widget-free ones (...)": (names or
    name* prefixes, the names left out after "but"), or None."""
    text = " ".join(open(layout, encoding="utf-8").read().split())
    m = re.search(r"the widget-free ones \(([^)]*)\)", text)
    if not m:
        return None
    named, left_out = [], []
    for part in m.group(1).split(","):
        kept, _, but = part.partition(" but ")
        named += re.findall(r"\blumidor_\w+\*?", kept)
        left_out += re.findall(r"\blumidor_\w+", but)
    return named, left_out


def widget_free_libraries(names, libraries):
    """The build's libraries the names cover, and the names that cover none."""
    named, left_out = names
    free, unmatched = set(), []
    for name in named:
        hits = {lib for lib in libraries
                if (lib.startswith(name[:-1]) if name.endswith("*") else lib == name)} - set(left_out)
        free |= hits
        if not hits:
            unmatched.append(name)
    return sorted(free), unmatched


def widget_header(include, qt_headers):
    """Whether an include names a header of Qt Widgets or Qt OpenGL."""
    module, _, rest = include.partition("/")
    if module in qt_headers:
        return True
    return not rest and any(os.path.isfile(os.path.join(d, include)) for d in qt_headers.values())


def find_cycle(nodes, links):
    """One cycle of the graph as a list of nodes (first repeated last), or None."""
    state, stack = {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in links.get(n, []):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(nodes):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def cycle_members(nodes, links):
    """Every library that lies on some cycle (strongly connected, more than one)."""
    reach = {}
    for n in nodes:
        seen, todo = set(), list(links.get(n, []))
        while todo:
            m = todo.pop()
            if m not in seen:
                seen.add(m)
                todo.extend(links.get(m, []))
        reach[n] = seen
    return sorted(n for n in nodes if n in reach[n])


def header_owners(sources):
    owner = {}
    for lib, files in sources.items():
        for f in files:
            owner.setdefault(os.path.realpath(f), lib)
    return owner


def reach_by_usage(lib, links, qt_links, hands_on):
    """[(library or Qt module, chain from lib)] for all whose usage
    requirements (compile definitions, include folders) reach lib's own
    compile: what it links, and what those hand on to their users in turn;
    the shortest chain through each of lib's own links."""
    found = []
    for dep in links.get(lib, []) + qt_links.get(lib, []):
        seen, todo = set(), deque([(dep, [lib, dep])])
        while todo:
            item, chain = todo.popleft()
            if item in seen:
                continue
            seen.add(item)
            found.append((item, chain))
            todo.extend((nxt, chain + [nxt]) for nxt in hands_on.get(item, []))
    return found


def read_compile_flags(build):
    """{library: set of its compile flags} from compile_commands.json, or None."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        return None
    flags = defaultdict(set)
    for entry in json.load(open(path, encoding="utf-8")):
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        m = OBJECT_DIR.search(command)
        if not m:
            continue
        words = command.split()
        for i, word in enumerate(words):
            if word in ("-isystem", "-I") and i + 1 < len(words):
                word += words[i + 1]
            flags[m.group(1)].add(word)
    return flags


def owner_of(path, owner, folder):
    """The library a header belongs to: the one that lists it, else the one
    compiling the source of the same name, else the deepest library folder
    holding it."""
    if path in owner:
        return owner[path]
    stem = os.path.splitext(path)[0]
    for ext in (".cpp", ".cc", ".cxx"):
        if stem + ext in owner:
            return owner[stem + ext]
    best, best_len = None, -1
    for lib, d in folder.items():
        d = os.path.realpath(d)
        if path.startswith(d + os.sep) and len(d) > best_len:
            best, best_len = lib, len(d)
    return best


def resolve(include, quote, source, root):
    places = [os.path.dirname(source), root] if quote == '"' else [root]
    for base in places:
        path = os.path.realpath(os.path.join(base, include))
        if os.path.isfile(path):
            return path
    return None


def main():
    build = os.path.realpath(sys.argv[1])
    root = os.path.realpath(sys.argv[2])
    folder, links, sources, qt_links, qt_headers, hands_on = read_graph(build)
    layout = os.path.join(root, "docs", "LAYOUT.md")
    floors = read_stack(layout)
    widget_free_names = read_widget_free(layout)
    failures = []

    cycle = find_cycle(folder, links)
    if cycle:
        members = cycle_members(folder, links)
        failures.append("libraries linked in a cycle: " + " -> ".join(cycle)
                        + f" ({len(members)} libraries lie on cycles: {', '.join(members)})")

    def in_stack(lib):
        rel = os.path.relpath(os.path.realpath(folder[lib]), root)
        return not rel.startswith("..") and rel.split(os.sep)[0] not in OUTSIDE_STACK

    stacked = sorted(lib for lib in folder if in_stack(lib))
    if not floors:
        failures.append("docs/LAYOUT.md has no stack (a fenced block under \"## The stack\")")
    for lib in stacked:
        if floors and lib not in floors:
            failures.append(f"{lib} ({os.path.relpath(folder[lib], root)}/) has no floor in docs/LAYOUT.md's stack")
    for lib in sorted(floors):
        if lib not in folder:
            failures.append(f"docs/LAYOUT.md's stack names {lib}, which the build does not define")

    def below(lower, upper):
        return lower in floors and upper in floors and floors[lower] < floors[upper]

    for lib in stacked:
        if lib not in floors:
            continue
        for dep in links.get(lib, []):
            if dep in floors and not below(dep, lib):
                failures.append(f"{lib} (floor {floors[lib]}) links {dep} (floor {floors[dep]}), "
                                "which does not stand below it")

    # Every include of each library's own sources and headers: (source, line,
    # include as written, the project file it names or None).
    read_includes = {}

    def includes_of(src):
        if src not in read_includes:
            found = []
            for number, line in enumerate(open(src, encoding="utf-8", errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                path = resolve(m.group(2), m.group(1), src, root)
                if path and not path.startswith(root + os.sep):
                    path = None
                found.append((src, number, m.group(2), path))
            read_includes[src] = found
        return read_includes[src]

    def own_sources(lib):
        return sorted({os.path.realpath(src) for src in sources.get(lib, []) if os.path.isfile(src)})

    includes = {lib: [inc for src in own_sources(lib) for inc in includes_of(src)] for lib in stacked}

    owner = header_owners(sources)
    for lib in stacked:
        if lib not in floors:
            continue
        for src, number, _, path in includes[lib]:
            if not path:
                continue
            other = owner_of(path, owner, folder)
            if not other or other == lib or other not in floors or below(other, lib):
                continue
            failures.append(f"{os.path.relpath(src, root)}:{number} ({lib}, floor {floors[lib]}) includes "
                            f"{os.path.relpath(path, root)} of {other} (floor {floors[other]}), "
                            "which does not stand below it")

    widget_free, unmatched = widget_free_libraries(widget_free_names or ([], []), folder)
    if not widget_free:
        failures.append('docs/LAYOUT.md names no widget-free library ("the widget-free ones (...)")')
    if not qt_headers:
        failures.append("the link graph does not say where Qt Widgets keeps its headers")
    for name in unmatched:
        failures.append(f"docs/LAYOUT.md names {name} widget-free, which the build does not define")
    lowest_free = min((floors[lib] for lib in widget_free if lib in floors), default=0)
    widget_libs = {lib for lib in stacked if lib not in widget_free and floors.get(lib, 0) >= lowest_free
                   and any(not path and widget_header(inc, qt_headers) for _, _, inc, path in includes[lib])}
    compile_flags = read_compile_flags(build)
    if compile_flags is None:
        failures.append(f"{os.path.join(build, 'compile_commands.json')} is missing (CMAKE_EXPORT_COMPILE_COMMANDS)")
    widget_folders = {os.path.realpath(d) for d in qt_headers.values()}

    def rel(path):
        return os.path.relpath(path, root)

    for lib in widget_free:
        for item, chain in sorted(reach_by_usage(lib, links, qt_links, hands_on)):
            if item in WIDGET_MODULES or item in widget_libs:
                what = item if item in WIDGET_MODULES else f"the widget library {item}"
                how = f"links {what}" if len(chain) == 2 else f"reaches {what} through {' -> '.join(chain[1:-1])}"
                failures.append(f"{lib}, widget-free, {how}")
        # Its sources and every project header they reach, each with the
        # chain of includes that brought it in.
        via, todo = {}, deque((src, []) for src in own_sources(lib))
        while todo:
            src, chain = todo.popleft()
            if src in via:
                continue
            via[src] = chain
            for _, number, inc, path in includes_of(src):
                if path:
                    todo.append((path, chain + [f"{rel(src)}:{number}"]))
        for src, chain in sorted(via.items()):
            for _, number, inc, path in includes_of(src):
                where = f"{rel(src)}:{number} ({lib}, widget-free"
                where += f", through {' -> '.join(chain)})" if chain else ")"
                if not path and widget_header(inc, qt_headers):
                    failures.append(f"{where} includes the widget header <{inc}>")
                elif path and owner_of(path, owner, folder) in widget_libs:
                    failures.append(f"{where} includes {rel(path)} of the widget library "
                                    f"{owner_of(path, owner, folder)}")
        for flag in sorted((compile_flags or {}).get(lib, ())):
            name = flag[2:].split("=")[0] if flag.startswith("-D") else None
            folder_flag = re.match(r"-(?:isystem|I)(.+)", flag)
            if name in WIDGET_DEFINES or (folder_flag and os.path.realpath(folder_flag.group(1)) in widget_folders):
                failures.append(f"{lib}, widget-free, compiles with {flag}")

    for f in failures:
        print("FAIL: " + f)
    if failures:
        print(f"{len(failures)} breaks of the stack")
        return 1
    print(f"{len(stacked)} libraries on {len(set(floors.values()))} floors, no cycle, "
          f"every link and include runs down the stack; {', '.join(widget_free)} widget-free")
    return 0


if __name__ == "__main__":
    sys.exit(main())
