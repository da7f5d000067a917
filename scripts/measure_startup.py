"""Times programs from launch until their first top-level window is mapped
and until its first paint shows, and reads their peak resident memory, on
the X display in $DISPLAY.

usage: measure_startup.py RUNS NAME=COMMAND [NAME=COMMAND ...]
Runs the commands in turn, RUNS rounds, so that all see the same machine.
The first program is the yardstick: the others' medians are also shown as
ratios to its medians.

First paint: the root window is painted a colour no program draws, and a
window that has just been mapped shows it through until the program paints
(Qt windows have no background of their own), so the first paint is the
moment the pixel in the middle of the window changes.
"""
import os
import shlex
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

ROOT_COLOUR = 0xFF00FF  # magenta


def middle_pixel(root, window):
    geometry = window.get_geometry()
    origin = window.translate_coords(root, 0, 0)
    return -origin.x + geometry.width // 2, -origin.y + geometry.height // 2


def shows_root(root, x, y):
    image = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    return int.from_bytes(image.data[:4], "little") & 0xFFFFFF == ROOT_COLOUR


def one_run(d, command, settle=0.3):
    root = d.screen().root
    while d.pending_events():  # drop what earlier runs left
        d.next_event()
    started = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = painted = None
    deadline = started + 30
    window = None
    while mapped is None and time.perf_counter() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                window = event.window
                break
        else:
            time.sleep(0.0002)
    if window is not None:
        x, y = middle_pixel(root, window)
        while time.perf_counter() < deadline:
            if not shows_root(root, x, y):
                painted = time.perf_counter()
                break
            time.sleep(0.0002)
    time.sleep(settle)
    proc.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    if mapped is None or painted is None:
        raise RuntimeError(f"{command[0]} mapped or painted no window")
    return (mapped - started) * 1000, (painted - started) * 1000, usage.ru_maxrss / 1024


def main():
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    results = {name: [] for name, _ in programs}
    # One connection for the whole measurement: it also keeps the X server
    # from resetting each time a program's last window goes.
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask, background_pixel=ROOT_COLOUR)
    root.clear_area()
    d.sync()
    for name, command in programs:  # warm the file cache once
        one_run(d, shlex.split(command))
    for _ in range(runs):
        for name, command in programs:
            results[name].append(one_run(d, shlex.split(command)))

    yardstick = programs[0][0]
    median = {name: [statistics.median(s[i] for s in samples) for i in (0, 1)] for name, samples in results.items()}
    print(f"{runs} runs; medians in ms, ratios to {yardstick}")
    print(f"{'program':<14}{'map':>8}{'paint':>8}{'map x':>8}{'paint x':>9}{'min map':>9}{'max map':>9}"
          f"{'peak RSS MB':>13}")
    for name, samples in results.items():
        maps = [m for m, _, _ in samples]
        rss = max(r for _, _, r in samples)
        map_ratio = median[name][0] / median[yardstick][0]
        paint_ratio = median[name][1] / median[yardstick][1]
        print(f"{name:<14}{median[name][0]:>8.1f}{median[name][1]:>8.1f}{map_ratio:>8.3f}{paint_ratio:>9.3f}"
              f"{min(maps):>9.1f}{max(maps):>9.1f}{rss:>13.1f}")


if __name__ == "__main__":
    main()
