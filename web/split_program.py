#!/usr/bin/env python3
"""Splits the page's program in two after linking: meridan.wasm keeps the
functions that run up to the first screen, meridan.deferred.wasm gets the
rest, which the page fetches once the first screen is up (web/page_rest.js).
Which functions run is measured, not listed: the program as wasm-split
--instrument made it (emscripten's -sSPLIT_MODULE) is run to its first screen
by web/split_profile.mjs in Node.js, once for each way the page can start (each
adapter, the coach), and the profiles together decide. Both parts then lose
the function names that the check and the split read.

    split_program.py SITE_DIR NODE WASM_SPLIT WASM_OPT FEATURE...

SITE_DIR holds meridan.js, meridan.wasm (instrumented) and meridan.wasm.orig
(the program as linked), as emscripten left them; FEATURE are the
WebAssembly features both parts may use (--enable-bulk-memory ...).
"""
import os
import subprocess
import sys
import tempfile

# The page addresses whose start-up runs its own functions (web/page.js reads
# them): the first screen of each adapter, and with the coach on.
STARTS = ['', '?adapter=ega', '?adapter=herc', '?adapter=cga', '?coach=1']


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    site, node, wasm_split, wasm_opt = sys.argv[1:5]
    features = sys.argv[5:]
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.join(site, 'meridan.wasm')
    linked = program + '.orig'
    deferred = os.path.join(site, 'meridan.deferred.wasm')
    with tempfile.TemporaryDirectory() as work:
        profiles = []
        for i, start in enumerate(STARTS):
            profile = os.path.join(work, '%d.prof' % i)
            subprocess.run([node, os.path.join(here, 'split_profile.mjs'), site, profile, start], check=True)
            profiles.append(profile)
        merged = os.path.join(work, 'merged.prof')
        subprocess.run([wasm_split, '--merge-profiles', *profiles, '-o', merged], check=True)
        # Exports the parts add for each other are named by a short prefix and
        # a number, which keeps the first part small.
        subprocess.run([wasm_split, linked, '--profile=' + merged, '-o1', program, '-o2', deferred,
                        '--export-prefix=%', '--mvp-features', '--enable-mutable-globals', *features], check=True)
    for part in (program, deferred):
        subprocess.run([wasm_opt, part, '--strip-debug', '--strip-producers', '--mvp-features',
                        '--enable-mutable-globals', *features, '-o', part], check=True)
    os.remove(linked)
    sizes = ', '.join('%s %d bytes' % (os.path.basename(p), os.path.getsize(p)) for p in (program, deferred))
    print('split_program: ' + sizes)


if __name__ == '__main__':
    main()
