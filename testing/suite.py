"""How every host test runs its cases: unittest, one case per behaviour,
picked by name with TARVEX_TEST_FILTER (as unittest's -k picks them; commas
part several patterns), each skip said with its reason, then one closing
line, 'NAME: N passed, N skipped, N failed', and the exit status ctest
reads: 1 where a case failed or none ran, 77 where a tool the whole suite
needs is missing (ran_nothing), else 0.

It runs cases; it drives nothing and knows no medium.
"""

import os
import sys
import unittest

# What ctest takes for a skip: see cmake/TestResources.cmake.
TOOL_MISSING = 77


def ran_nothing(why):
    """A tool the whole suite needs is not installed: nothing can run."""
    print('ran nothing: ' + why, flush=True)
    sys.exit(TOOL_MISSING)


def run(name, module='__main__'):
    """Runs the module's cases; returns the exit status for ctest."""
    patterns = [p for p in os.environ.get('TARVEX_TEST_FILTER', '').split(',') if p]
    # warnings=False: the interpreter's own warning filters, and those the
    # suite set, hold; unittest would otherwise show every warning again.
    result = unittest.main(module=module, argv=[sys.argv[0], '-v'] + [a for p in patterns for a in ('-k', p)],
                           exit=False, warnings=False).result
    # A case fails once, however many of its subtests failed.
    failed_cases = {id(getattr(case, 'test_case', case)) for case, _ in result.failures + result.errors}
    # A case that ran, though some of its subtests were skipped, passed.
    skipped_whole = {id(case) for case, _ in result.skipped
                     if not hasattr(case, 'test_case') and id(case) not in failed_cases}
    for case, reason in result.skipped:
        print('SKIP   : %s: %s' % (case.id(), reason))
    passed = result.testsRun - len(failed_cases) - len(skipped_whole)
    print('%s: %d passed, %d skipped, %d failed' % (name, passed, len(result.skipped), len(failed_cases)),
          flush=True)
    if result.testsRun == 0:
        print('%s: no case ran%s' % (name, ' (TARVEX_TEST_FILTER=%s)' % ','.join(patterns) if patterns else ''))
        return 1
    return 1 if failed_cases else 0
