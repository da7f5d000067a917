"""Times programs from launch until their first top-level window is mapped,
and reads their peak resident memory, on the X display in $DISPLAY.

usage: measure_startup.py RUNS NAME=COMMAND [NAME=COMMAND ...]
Runs the commands in turn, RUNS rounds, so that both see the same machine.
"""
import os
import shlex
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display


def one_run(d, command, settle=0.3):
    while d.pending_events():  # drop what earlier runs left
        d.next_event()
    started = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    deadline = started + 30
    while mapped is None and time.perf_counter() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                break
        else:
            time.sleep(0.0005)
    time.sleep(settle)
    proc.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    if mapped is None:
        raise RuntimeError(f"{command[0]} mapped no window")
    return (mapped - started) * 1000, usage.ru_maxrss / 1024


def main():
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    results = {name: [] for name, _ in programs}
    # One connection for the whole measurement: it also keeps the X server
    # from resetting each time a program's last window goes.
    d = display.Display()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    for name, command in programs:  # warm the file cache once
        one_run(d, shlex.split(command))
    for _ in range(runs):
        for name, command in programs:
            results[name].append(one_run(d, shlex.split(command)))
    print(f"{'program':<12}{'median ms':>11}{'min ms':>9}{'max ms':>9}{'peak RSS MB':>13}")
    for name, samples in results.items():
        times = [t for t, _ in samples]
        rss = max(r for _, r in samples)
        print(f"{name:<12}{statistics.median(times):>11.1f}{min(times):>9.1f}{max(times):>9.1f}{rss:>13.1f}")


if __name__ == "__main__":
    main()
