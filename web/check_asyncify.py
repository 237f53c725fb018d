#!/usr/bin/env python3
"""Checks the page's program after linking. Asyncify lets the program wait
(for a key, a pause, the file picker, a fetch) by unwinding every function
between the wait and the browser and winding them up again. It is told to
leave as they are functions that never wait (web/asyncify_remove.txt: the C
library's streams, which call their own write and read through pointers),
which makes the program much smaller. This check makes sure that nothing
left as it is can reach a wait: a function left as it was must call no
function that can wait, directly or through a pointer of a type that some
waiting function has. Such a call would stop the program the first time it
waited there; the check stops the build instead and names the function.

    check_asyncify.py MERIDAN.WASM SOURCE_DIR...

MERIDAN.WASM is linked with its function names (--profiling-funcs); the
waits the page makes of its own are the EM_ASYNC_JS functions of the sources
in SOURCE_DIR, with emscripten_sleep.
"""
import glob
import os
import re
import subprocess
import sys


# Calls through pointers that share a type with some waiting function but
# never reach one: the C library's streams calling their own read, write,
# seek and close (the page's files are in memory), printf's arguments, the
# runtime's calls from JavaScript and its type checks, the backend's
# shut-down, the end of the program on an exception of Boost's (it asks the
# exception its message), and any destructor (nothing waits while it is
# taken apart).
NEVER_WAIT = ('fclose', 'fflush', '__overflow', '__fwritex', '__toread', '__uflow', '__vfprintf_internal', 'pop_arg',
              'dynCall_', '__dynamic_cast', '__cxxabiv1::', 'CloseGraph(', 'boost::throw_exception(')


def never_waits(name):
    name = name.replace('\\28', '(')
    return name.startswith(NEVER_WAIT) or '::~' in name


def async_imports(source_dirs):
    names = {'emscripten_sleep'}
    for folder in source_dirs:
        for path in glob.glob(os.path.join(folder, '*.cpp')):
            with open(path, encoding='utf-8') as source:
                names.update(re.findall(r'EM_ASYNC_JS\(\s*[\w\s*]+,\s*(\w+)', source.read()))
    return names


def functions(wat):
    """Name -> (type name, body text) of every function defined in the module.
    The type is named as the disassembler names types: i32_i32_=>_i32."""
    found = {}
    starts = [m for m in re.finditer(r'^ \(func \$([^\s)]+)((?: \(param \$\S+ \w+\))*)(?: \(result (\w+)\))?', wat, re.M)]
    for i, m in enumerate(starts):
        end = starts[i + 1].start() if i + 1 < len(starts) else len(wat)
        params = re.findall(r'\(param \$\S+ (\w+)\)', m.group(2)) or ['none']
        found[m.group(1)] = ('_'.join(params) + '_=>_' + (m.group(3) or 'none'), wat[m.end():end])
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    wat = subprocess.run(['wasm-dis', sys.argv[1]], check=True, capture_output=True, text=True).stdout
    defined = functions(wat)
    bodies = {name: body for name, (_, body) in defined.items()}
    start_unwind = bodies.get('asyncify_start_unwind', '')
    state = re.search(r'\(global\.set \$(\S+)\s+\(i32\.const 1\)', start_unwind)
    if not state:
        sys.exit('check_asyncify: ' + sys.argv[1] + ' has no Asyncify state (linked without ASYNCIFY?)')
    reads_state = '(global.get $' + state.group(1) + ')'
    waits = async_imports(sys.argv[2:])
    instrumented = {name for name, body in bodies.items() if reads_state in body}
    # The types of the functions a pointer may reach that can wait.
    table = set()
    for elem in re.findall(r'^ \(elem [^\n]*', wat, re.M):
        table.update(re.findall(r'\$(\S+?)(?=[\s)])', elem))
    waiting_types = {defined[name][0] for name in table if name in instrumented}
    faults = []
    for name, body in bodies.items():
        if name in instrumented or name.startswith('asyncify_') or never_waits(name):
            continue
        for callee in set(re.findall(r'\(call \$([^\s)]+)', body)):
            if callee in instrumented or callee in waits:
                faults.append((name, 'it calls ' + callee))
        for kind in set(re.findall(r'\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)', body)):
            if kind in waiting_types:
                faults.append((name, 'it calls through a pointer of type %s, which waiting functions have' % kind))
    for caller, why in sorted(faults):
        print('check_asyncify: %s may wait (%s) but is left as it is: take it out of web/asyncify_remove.txt'
              % (caller, why), file=sys.stderr)
    if faults:
        sys.exit(1)
    print('check_asyncify: %d functions can wait, and none of those left as they are reaches one' % len(instrumented))


if __name__ == '__main__':
    main()
