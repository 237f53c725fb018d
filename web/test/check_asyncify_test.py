#!/usr/bin/env python3
"""The Asyncify check of the page's build on small modules of its own: it
passes a module whose waiting functions are all instrumented, and names the
function left as it is that calls a waiting one, directly or through a
pointer of a waiting function's type."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', 'check_asyncify.py')

# $waits reads the state (instrumented); $caller is whatever the test needs.
MODULE = '''
(module
 (type $none_=>_none (func))
 (import "a" "b" (func $emscripten_sleep (param i32)))
 (global $state (mut i32) (i32.const 0))
 (table 2 funcref)
 (elem (i32.const 0) $waits)
 (func $asyncify_start_unwind (param $0 i32) (global.set $state (i32.const 1)))
 (func $waits (if (i32.eq (global.get $state) (i32.const 2)) (nop)) (call $emscripten_sleep (i32.const 1)))
 (func $caller %s)
)
'''


def check(caller_body):
    with tempfile.TemporaryDirectory() as folder:
        wat = os.path.join(folder, 'm.wat')
        wasm = os.path.join(folder, 'm.wasm')
        with open(wat, 'w') as f:
            f.write(MODULE % caller_body)
        subprocess.run(['wasm-as', '-g', wat, '-o', wasm], check=True)
        return subprocess.run([sys.executable, CHECK, wasm, folder], capture_output=True, text=True)


class CheckAsyncify(unittest.TestCase):
    def test_an_instrumented_caller_passes(self):
        self.assertEqual(check('(if (i32.eq (global.get $state) (i32.const 2)) (nop)) (call $waits)').returncode, 0)

    def test_a_direct_call_from_a_function_left_as_it_is_fails(self):
        result = check('(call $waits)')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('caller', result.stderr)

    def test_a_call_through_a_pointer_of_a_waiting_type_fails(self):
        result = check('(call_indirect (type $none_=>_none) (i32.const 0))')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('through a pointer', result.stderr)

    def test_a_call_to_a_wait_itself_fails(self):
        result = check('(call $emscripten_sleep (i32.const 1))')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('emscripten_sleep', result.stderr)


if __name__ == '__main__':
    unittest.main()
