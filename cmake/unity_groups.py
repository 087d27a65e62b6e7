#!/usr/bin/env python3
"""Groups each target's C++ sources into unity batches and picks the system
headers worth precompiling, for CMake.

Usage: unity_groups.py <batch size> <source list> <project root>
Input (the list): lines "<target>\t<source path>[\t<own batch size>]" (a
target's own batch size replaces the default). Output (stdout), lines of
  group  <source path> <group name>  the source joins that unity batch
  alone  <source path>               compile it alone and without a PCH
  pch    <target> <header>           a system header for the target's PCH
Sources named in neither group nor alone are compiled on their own.

A source that uses one of Qt's keyword macros (signals, slots, emit,
foreach, forever) as a plain name, itself or in a project header it
includes, is compiled alone and without a PCH: next to a Qt header it would
not compile.

Two files land in one batch only if none of the names they keep to themselves
collide: names declared in an anonymous namespace, `static` names at namespace
scope, and macros they define. Such names are the usual reason why files that
compile alone fail when compiled together. A file holding the comment
"lumidor: own-unit" is always compiled alone.

The scan is a tokenizer, not a compiler: it may find a name that is none (a
type in a declaration, a macro's first argument), which only makes batches
smaller; it must not miss a declared one.
"""
import os
import re
import sys

OWN_UNIT = 'lumidor: own-unit'
TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|\d[\w.\']*|\S')
GTEST_MACROS = {
    'TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST', 'TYPED_TEST_P', 'INSTANTIATE_TEST_SUITE_P',
    'INSTANTIATE_TEST_CASE_P', 'TYPED_TEST_SUITE', 'TYPED_TEST_SUITE_P', 'REGISTER_TYPED_TEST_SUITE_P',
}
KEYWORDS = {
    'const', 'constexpr', 'consteval', 'constinit', 'inline', 'static', 'extern', 'thread_local', 'volatile',
    'mutable', 'unsigned', 'signed', 'long', 'short', 'int', 'char', 'bool', 'float', 'double', 'void', 'auto',
    'typename', 'noexcept', 'override', 'final', 'operator', 'alignas', 'return', 'decltype', 'sizeof',
}


def strip(text):
    """Removes comments, string and character literals and line continuations;
    returns (code, defined macro names, includes as (angle?, name))."""
    out = []
    macros = set()
    includes = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            # A preprocessor line (with continuations): keep only what #define names.
            j = i
            while True:
                k = text.find('\n', j)
                if k < 0:
                    k = n
                if k > 0 and text[k - 1] == '\\' and k < n:
                    j = k + 1
                    continue
                break
            directive = text[i:k]
            m = re.match(r'#\s*define\s+([A-Za-z_]\w*)', directive)
            if m:
                macros.add(m.group(1))
            m = re.match(r'#\s*include\s*([<"])([^>"]+)[>"]', directive)
            if m:
                includes.append((m.group(1) == '<', m.group(2)))
            out.append('\n' * directive.count('\n'))
            i = k
            continue
        line_start = False
        if c == '\n':
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith('//', i):
            k = text.find('\n', i)
            i = n if k < 0 else k
        elif text.startswith('/*', i):
            k = text.find('*/', i + 2)
            i = n if k < 0 else k + 2
            out.append(' ')
        elif c == 'R' and text.startswith('"', i + 1) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(')' + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
            else:
                out.append(c)
                i += 1
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            out.append('""' if c == '"' else "' '")
        else:
            out.append(c)
            i += 1
    return ''.join(out), macros, includes


QT_KEYWORDS = {'signals', 'slots', 'emit', 'foreach', 'forever'}


def uses_qt_keyword_as_name(tokens):
    """Whether one of Qt's keyword macros appears as an ordinary name."""
    for k, t in enumerate(tokens):
        if t not in QT_KEYWORDS:
            continue
        nxt = tokens[k + 1] if k + 1 < len(tokens) else ''
        prev = tokens[k - 1] if k else ''
        if t in ('signals', 'slots') and (nxt == ':' or prev in ('public', 'protected', 'private', 'Q')):
            continue  # "signals:" / "public slots:"
        if t == 'emit' and re.match(r'[A-Za-z_]', nxt or '_') and nxt not in ('=',):
            continue  # "emit changed(...)"
        if t in ('foreach', 'forever') and nxt in ('(', '{'):
            continue
        return True
    return False


class Scanner:
    """Reads each file once: its internal names, includes and keyword clash."""

    def __init__(self, root):
        self.root = root
        self.files = {}

    def info(self, path):
        if path not in self.files:
            try:
                text = open(path, encoding='utf-8', errors='replace').read()
            except OSError:
                self.files[path] = None
                return None
            code, macros, includes = strip(text)
            tokens = TOKEN.findall(code)
            self.files[path] = {
                'text': text, 'tokens': tokens, 'macros': macros, 'includes': includes,
                'clash': uses_qt_keyword_as_name(tokens),
            }
        return self.files[path]

    def closure(self, path):
        """System headers and keyword clash of a source with the project headers it includes."""
        system, clash, seen, todo = set(), False, set(), [path]
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            info = self.info(f)
            if info is None:
                continue
            clash = clash or info['clash']
            for angle, name in info['includes']:
                if angle:
                    system.add(name)
                    continue
                for base in (os.path.dirname(f), self.root):
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        todo.append(candidate)
                        break
        return system, clash


def declared_name(stmt):
    """The name a namespace-level statement declares (None when it declares none)."""
    toks = list(stmt)
    while toks and toks[0] == 'template':
        # Skips the template parameter list.
        depth, k = 0, 1
        while k < len(toks):
            if toks[k] == '<':
                depth += 1
            elif toks[k] == '>':
                depth -= 1
                if depth == 0:
                    k += 1
                    break
            k += 1
        toks = toks[k:]
    if not toks:
        return []
    if toks[0] == 'using':
        if len(toks) > 1 and toks[1] == 'namespace':
            return []
        ident = [t for t in toks[1:] if re.match(r'[A-Za-z_]', t)]
        if '=' in toks:
            return toks[1:2]
        return ident[-1:]  # using a::b::name;
    if toks[0] in ('struct', 'class', 'union', 'enum'):
        rest = [t for t in toks[1:] if t not in ('class', 'struct') and re.match(r'[A-Za-z_]', t)]
        return rest[:1]
    if toks[0] == 'typedef':
        ident = [t for t in toks if re.match(r'[A-Za-z_]', t) and t not in KEYWORDS]
        return ident[-1:]
    # A macro at namespace level: gtest's name its test, others their first argument.
    if len(toks) > 2 and toks[1] == '(' and re.fullmatch(r'[A-Z_][A-Z0-9_]*', toks[0]):
        args = [t for t in toks[2:] if t not in (',', ')')][:2]
        if toks[0] in GTEST_MACROS:
            return [toks[0] + ':' + '.'.join(args)]
        return args[:1] + [toks[0] + ':' + ''.join(args[:1])]
    # A function or variable: the last plain identifier before the first
    # "(", "=", "[", "{" or ";" outside angle brackets.
    depth = 0
    last = None
    for t in toks:
        if t == '<':
            depth += 1
        elif t == '>':
            depth = max(0, depth - 1)
        elif depth == 0 and t in ('(', '=', '[', '{', ';', ','):
            break
        elif depth == 0 and re.match(r'[A-Za-z_]', t) and t not in KEYWORDS:
            last = t
        elif t == 'operator':
            last = 'operator'
    return [last] if last else []


def internal_names(info):
    if OWN_UNIT in info['text']:
        return None
    names = set('#' + m for m in info['macros'])
    tokens = info['tokens']
    stack = []  # 'anon', 'ns' or 'body' per open brace
    stmt = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        at_namespace_level = all(s != 'body' for s in stack)
        if not at_namespace_level:
            if t == '{':
                stack.append('body')
            elif t == '}':
                stack.pop()
            i += 1
            continue
        if t == '{':
            if 'namespace' in stmt[:2]:
                stack.append('ns' if len(stmt) > stmt.index('namespace') + 1 else 'anon')
            elif stmt[:2] == ['extern', '""']:
                stack.append('ns')
            else:
                if 'anon' in stack or (stmt and stmt[0] == 'static'):
                    names.update(declared_name(stmt[1:] if stmt and stmt[0] == 'static' else stmt))
                stack.append('body')
            stmt = []
        elif t == '}':
            if stack:
                stack.pop()
            stmt = []
        elif t == ';':
            if stmt and ('anon' in stack or stmt[0] == 'static'):
                names.update(declared_name(stmt[1:] if stmt[0] == 'static' else stmt + [';']))
            stmt = []
        elif t == ')' and stmt and stmt[0] != 'namespace' and re.fullmatch(r'[A-Z_][A-Z0-9_]*', stmt[0]) \
                and i + 1 < len(tokens) and tokens[i + 1] not in ('{', ';', ':', 'const', 'noexcept', '->'):
            # A macro invocation without a semicolon (Q_LOGGING_CATEGORY(...)).
            stmt.append(t)
            if 'anon' in stack or stmt[0] == 'static':
                names.update(declared_name(stmt))
            stmt = []
        else:
            stmt.append(t)
        i += 1
    names.discard(None)
    return names


def main():
    default_batch = int(sys.argv[1])
    scanner = Scanner(os.path.abspath(sys.argv[3]))
    targets = {}
    sizes = {}
    for line in open(sys.argv[2], encoding='utf-8'):
        target, path, own_size = (line.rstrip('\n').split('\t') + ['', ''])[:3]
        if path:
            targets.setdefault(target, []).append(path)
            if own_size:
                sizes[target] = int(own_size)
    for target, files in targets.items():
        batch = sizes.get(target, default_batch)
        groups = []  # [names, files]
        headers = {}
        counted = 0
        for path in files:
            info = scanner.info(path)
            if info is None:
                continue
            system, clash = scanner.closure(path)
            if clash:
                print(f'alone\t{path}')
                continue
            counted += 1
            for h in system:
                headers[h] = headers.get(h, 0) + 1
            names = internal_names(info)
            if names is None or batch < 2:
                continue
            for g in groups:
                if len(g[1]) < batch and not (g[0] & names):
                    g[0] |= names
                    g[1].append(path)
                    break
            else:
                groups.append([set(names), [path]])
        for k, (_, members) in enumerate(groups):
            if len(members) < 2:
                continue
            for path in members:
                print(f'group\t{path}\t{target}_unity_{k}')
        # Headers most of the target's sources parse anyway.
        for h, n in sorted(headers.items()):
            if counted >= 2 and 2 * n >= counted:
                print(f'pch\t{target}\t{h}')


if __name__ == '__main__':
    main()
