"""Times statements one by one, as `tivok9 --time N` times a script's: the statements, one a line on
standard input, run in order, the whole list N times over, each between two reads of the clock.
Prints the Python version, then each statement's mean nanoseconds per run, one a line.
Usage: python3 harness.py N < statements
"""
import locale
import sys
import time
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

LA = ZoneInfo('America/Los_Angeles')
try:
    locale.setlocale(locale.LC_ALL, 'en_US.UTF-8')
except locale.Error:
    pass  # the patterns timed are numeric: the C locale formats them alike

runs = int(sys.argv[1])
statements = sys.stdin.read().splitlines()

# The loop is compiled once, as a function, so that its variables are the function's own locals.
source = ['def timed_runs(runs):',
          f'    spent = [0] * {len(statements)}',
          '    clock = time.perf_counter_ns',
          '    for run in range(runs):']
for i, statement in enumerate(statements):
    source.append(f'        start = clock(); {statement or "pass"}; spent[{i}] += clock() - start')
source.append('    return spent')
exec('\n'.join(source))

print(sys.version.split()[0])
for ns in timed_runs(runs):
    print(ns / runs)
