#!/usr/bin/env python3
"""measure.py BUILD_DIR [SHIPPED_DOOR] - the door's performance figures,
printed as ratios and counts beside their targets; figure 1 also for the door
as shipped (the release's static build) when it is named. Started by
bench/run, which builds both first.

Every terminal figure runs the door on a fresh 80x25 pseudo-terminal whose
output is read (and timestamped) as it arrives, so the door never blocks on
a full terminal, and which answers a cursor position query as a terminal
does (one run times a terminal that never answers)."""

import fcntl
import json
import os
import re
import select
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

MARK = b"\x1b[1;30;40m\xc4PAUSE\xc4"  # the dim word: printed at each sweep's start
QUESTION = b"view your stats? "
CURSOR_QUERY = b"\x1b[6n"  # DSR 6: the door's last question to the terminal
CURSOR_REPORT = b"\x1b[25;1R"  # CPR, a terminal's answer
SWEEP = 1.4  # seconds: 7 characters of ten 20 ms steps
TRIALS = 50  # key-response trials
HANGUP_TRIALS = 10  # DOOR32 hang-ups timed at each wait
SILENT_TRIALS = 5  # the same with a terminal that never answers
IDLE = 10.0  # seconds sat at the question and at the prompt
SWEEPS = 10  # sweeps timed for the period


# ---- The door on a pseudo-terminal ----

class Door:
    def __init__(self, argv, cwd, answers=True):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                os.close(slave)
                os.close(master)
                os.chdir(cwd)
                os.execv(argv[0], argv)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid, self.master = pid, master
        self.pidfd = os.pidfd_open(pid)
        self.out = bytearray()
        self.answers = answers  # the terminal answers a cursor position query
        self.asked = 0  # how far out has been searched for queries
        self.stamps = []  # (arrival time, length of out after that chunk)
        self.open = True  # the master still gives output
        self.exited = None  # time the process ended
        self.status = self.rusage = None

    def _step(self, timeout):
        watch = [self.pidfd] + ([self.master] if self.open else [])
        ready, _, _ = select.select(watch, [], [], max(timeout, 0))
        now = time.monotonic()
        if self.master in ready:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if chunk:
                self.out += chunk
                self.stamps.append((now, len(self.out)))
                self._answer()
            else:
                self.open = False
        if self.pidfd in ready:
            self.exited = now
            _, status, self.rusage = os.wait4(self.pid, 0)
            self.status = os.waitstatus_to_exitcode(status)

    def _answer(self):
        """Answers each query that has come, once all before it has."""
        while self.answers:
            at = self.out.find(CURSOR_QUERY, self.asked)
            if at < 0:
                break
            os.write(self.master, CURSOR_REPORT)
            self.asked = at + len(CURSOR_QUERY)

    def pump(self, seconds):
        self.pump_until(time.monotonic() + seconds)

    def pump_until(self, deadline):
        while self.exited is None and time.monotonic() < deadline:
            self._step(deadline - time.monotonic())

    def time_of(self, end):
        """Arrival time of the chunk that completed out[:end]."""
        return next(t for t, n in self.stamps if n >= end)

    def wait_for(self, pattern, start=0, timeout=10.0):
        """Position and arrival time of the first pattern at or after start."""
        deadline = time.monotonic() + timeout
        while True:
            at = self.out.find(pattern, start)
            if at >= 0:
                return at, self.time_of(at + len(pattern))
            if self.exited is not None or time.monotonic() > deadline:
                self.kill()
                sys.exit(f"bench: {pattern!r} never came; the door wrote {bytes(self.out[-200:])!r}")
            self._step(deadline - time.monotonic())

    def send(self, key):
        os.write(self.master, key)
        return time.monotonic()

    def finish(self, key=None, timeout=10.0):
        """Types key (if any) and waits for the end; the exit time."""
        if key is not None:
            self.send(key)
        self.pump(timeout)
        if self.exited is None:
            self.kill()
            sys.exit("bench: the door did not end after its key")
        self.close()
        return self.exited

    def cpu(self):
        """CPU seconds (user + system) used so far."""
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def peak(self):
        """Peak resident set in KiB so far. (A fork's rusage would count the
        forking Python's own memory, so the door's is read from /proc.)"""
        with open(f"/proc/{self.pid}/status") as f:
            return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))

    def kill(self):
        if self.exited is None:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            self.exited = time.monotonic()
        self.close()

    def close(self):
        for fd in (self.master, self.pidfd):
            try:
                os.close(fd)
            except OSError:
                pass


# ---- Sample BBS ----

def template(size):
    """Coloured block art, 79 columns a line, cut to exactly size bytes."""
    lines, n = [], 0
    while n < size:
        row = len(lines)
        line = b"".join(b"\x1b[1;%d;4%dm\xdb\xdb\xb1\xb0 " % (31 + (row + c) % 7, c % 8)
                        for c in range(15)) + b"\x1b[0m\n"
        lines.append(line)
        n += len(line)
    return b"".join(lines)[:size]


def make_bbs(build, dir, template_size):
    subprocess.run([os.path.join(build, "mkbbs"), dir], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(dir, "VOSKLAR.ANS"), "wb") as f:
        f.write(template(template_size))


# ---- Figures ----

def whole_run(door, bbs, tmp):
    """Median wall time of a /NOASK run with its key waiting, over cat."""
    key = os.path.join(tmp, "key")
    with open(key, "wb") as f:
        f.write(b"x")
    report = os.path.join(tmp, "hyperfine.json")
    run = subprocess.run(["hyperfine", "--style", "none", "--warmup", "20", "--runs", "400",
                          "--output", "null", "--export-json", report,
                          f"{door} CHAIN.TXT /NOASK < {key}", f"cat VOSKLAR.ANS < {key}"],
                         cwd=bbs, capture_output=True, text=True)
    if run.returncode != 0:  # its warnings (runs under 5 ms, outliers) only when it fails
        sys.exit(f"bench: hyperfine failed:\n{run.stderr}")
    with open(report) as f:
        door_s, cat_s = (r["median"] for r in json.load(f)["results"])
    return door_s / cat_s, door_s, cat_s


WRITE = re.compile(r"^\d+\s+(write|writev|pwrite64)\(")
READ0 = re.compile(r"^\d+\s+read\(0,")
SLEEP = re.compile(r"^\d+\s+(nanosleep|clock_nanosleep)\(")
TIMED = re.compile(r"^\d+\s+(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait)\((.*)\)\s+=")


def timed_wait(line):
    """A sleep, or a wait for input with a time-out other than zero."""
    if SLEEP.match(line):
        return True
    m = TIMED.match(line)
    if not m:
        return False
    if m.group(1) in ("poll", "epoll_wait"):
        return int(m.group(2).rsplit(",", 1)[1]) > 0
    times = re.findall(r"tv_(?:sec|nsec|usec)=(\d+)", m.group(2))
    return any(int(t) for t in times)


def writes(door, bbs, tmp, ask):
    """write() calls from the start to the prompt's first timed wait: in all,
    and those made before the first key read."""
    trace = os.path.join(tmp, "trace")
    calls = "trace=write,writev,pwrite64,read,nanosleep,clock_nanosleep,poll,ppoll,select,pselect6,epoll_wait,epoll_pwait"
    argv = [shutil.which("strace"), "-f", "-qq", "-o", trace, "-e", calls, door, "CHAIN.TXT"]
    d = Door(argv if ask else argv + ["/NOASK"], bbs)
    if ask:
        d.wait_for(QUESTION)
        d.send(b"Y")
    d.wait_for(MARK)
    d.pump(0.2)
    d.finish(b"x")
    total = before_key = 0
    keyed = False
    with open(trace) as f:
        for line in f:
            if READ0.match(line):
                keyed = True
            elif WRITE.match(line):
                total += 1
                before_key += not keyed
            elif timed_wait(line):
                break
    return total, before_key


def question_cpu(door, bbs):
    d = Door([door, "CHAIN.TXT"], bbs)
    d.wait_for(QUESTION)
    d.pump(0.2)
    c0, t0 = d.cpu(), time.monotonic()
    d.pump(IDLE)
    c1, t1 = d.cpu(), time.monotonic()
    d.finish(b"N")
    return (c1 - c0) / (t1 - t0)


def prompt_run(door, bbs):
    """CPU share over IDLE seconds at the prompt, the sweep start times of
    SWEEPS sweeps, and the maximum resident set of the whole run."""
    d = Door([door, "CHAIN.TXT", "/NOASK"], bbs)
    at, first = d.wait_for(MARK)
    c0, t0 = d.cpu(), time.monotonic()
    d.pump_until(t0 + IDLE)
    c1, t1 = d.cpu(), time.monotonic()
    starts = [first]
    while len(starts) <= SWEEPS:
        at, t = d.wait_for(MARK, at + 1)
        starts.append(t)
    peak = d.peak()
    d.finish(b"x")
    return (c1 - c0) / (t1 - t0), starts, peak, d.status


def key_response(door, bbs, trials=TRIALS, answers=True):
    """Seconds from a key typed during a sweep to the door's end, trials times,
    the end's question answered by the terminal included. The keys fall evenly
    over the 200 ms of one character, on characters taken in turn."""
    times = []
    for i in range(trials):
        offset = (i * 3 % 7) * SWEEP / 7 + (i + 0.5) / trials * SWEEP / 7
        d = Door([door, "CHAIN.TXT", "/NOASK"], bbs, answers)
        _, start = d.wait_for(MARK)
        d.pump_until(start + offset)
        typed = d.send(b"x")
        times.append(d.finish() - typed)
        if d.status != 0:
            sys.exit(f"bench: the door ended with status {d.status} after its key")
    return times


def door32_hangup(door, bbs, args, ready, trials=HANGUP_TRIALS):
    """Seconds from the caller's hang-up to the door's end on a DOOR32
    socket (door32.sys, comm type 0, as WWIV 5 on Linux writes it), the door
    waiting where ready has come, trials times; the statuses."""
    times, statuses = [], set()
    for _ in range(trials):
        listener = socket.create_server(("127.0.0.1", 0))
        caller = socket.create_connection(listener.getsockname())
        host, _ = listener.accept()
        listener.close()
        with open(os.path.join(bbs, "DOOR32.SYS"), "w") as f:
            f.write("0\n%d\n38400\nWWIV 5.9.0\n7\nBob Smith\nBOB\n50\n3480\n1\n1\n" % host.fileno())
        p = subprocess.Popen([door, "DOOR32.SYS"] + args, cwd=bbs, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, pass_fds=(host.fileno(),))
        got = b""
        while ready not in got:
            got += caller.recv(65536)
        time.sleep(0.1)  # well inside the wait
        start = time.monotonic()
        caller.close()
        statuses.add(p.wait())
        times.append(time.monotonic() - start)
        host.close()
    return times, statuses


def big_peak(door, bbs):
    """Peak resident set of a run with the 64 KiB template, read at its prompt."""
    d = Door([door, "CHAIN.TXT", "/NOASK"], bbs)
    d.wait_for(MARK)
    peak = d.peak()
    d.finish(b"x")
    return peak


def config_json_run(door, bbs, arrays=65000):
    """Median wall time of a /NOASK run, its key waiting, beside a config.json
    of that many empty arrays, against the same run without one."""
    key = os.path.join(bbs, "key")
    with open(key, "wb") as f:
        f.write(b"x")

    def median_run():
        times = []
        for _ in range(5):
            start = time.monotonic()
            with open(key, "rb") as k:
                subprocess.run([door, "CHAIN.TXT", "/NOASK"], cwd=bbs, stdin=k,
                               stdout=subprocess.DEVNULL, check=True)
            times.append(time.monotonic() - start)
        return statistics.median(times)

    without = median_run()
    with open(os.path.join(bbs, "config.json"), "wb") as f:
        f.write(b'{"config": {"datadir": "data/"}, "x": [' + b"[]," * (arrays - 1) + b"[]]}")
    try:
        return median_run(), without
    finally:
        os.remove(os.path.join(bbs, "config.json"))


def stripped_size(door, tmp):
    copy = os.path.join(tmp, "vosklar.stripped")
    subprocess.run(["strip", "-o", copy, door], check=True)
    return os.path.getsize(copy)


# ---- Report ----

def line(number, what, figure, target=None, ok=None):
    verdict = "" if ok is None else ("  ok" if ok else "  MISSED")
    aim = f"  (target {target})" if target else ""
    print(f"{number:>3}  {what:<52} {figure}{aim}{verdict}")


def main():
    build = os.path.abspath(sys.argv[1])
    door = os.path.join(build, "vosklar")
    shipped = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    tmp = tempfile.mkdtemp(prefix="vosklar-bench.")
    try:
        big, screen = os.path.join(tmp, "big"), os.path.join(tmp, "screen")
        make_bbs(build, big, 65536)
        make_bbs(build, screen, 4096)  # about a screenful of coloured art
        print(f"Vosklar benchmark: {door}")

        ratio, door_s, cat_s = whole_run(door, big, tmp)
        line("1", "whole run /NOASK, 64 KiB template, door/cat wall", f"{ratio:.2f}", "<= 1.5", ratio <= 1.5)
        print(f"{'':5}(medians: door {door_s * 1e3:.3f} ms, cat {cat_s * 1e3:.3f} ms)")
        if shipped:
            ratio, door_s, cat_s = whole_run(shipped, big, tmp)
            line("", "  the same, the door as shipped (static, musl)", f"{ratio:.2f}", "<= 1.5", ratio <= 1.5)
            print(f"{'':5}(medians: door {door_s * 1e3:.3f} ms, cat {cat_s * 1e3:.3f} ms)")

        total, before = writes(door, screen, tmp, ask=True)
        line("2", "writes until the prompt's first wait (pty)", f"{total}", "<= 3", total <= 3)
        print(f"{'':5}({before} before the view-stats key, {total - before} after it)")
        total, _ = writes(door, screen, tmp, ask=False)
        line("", "  the same with /NOASK", f"{total}", "<= 3", total <= 3)
        total, _ = writes(door, big, tmp, ask=False)
        line("", "  the same with /NOASK and the 64 KiB template", f"{total}")

        share, starts, rss, status = prompt_run(door, screen)
        line("3", f"CPU at the pause prompt, {IDLE:.0f} s, share of one core", f"{share * 100:.3f}%", "< 1%", share < 0.01)
        share = question_cpu(door, screen)
        line("", f"CPU at the view-stats question, {IDLE:.0f} s", f"{share * 100:.3f}%", "< 0.1%", share < 0.001)

        times = sorted(t * 1e3 for t in key_response(door, screen))
        median, worst = statistics.median(times), times[-1]
        line("4", f"key during a sweep to exit, {TRIALS} trials: median", f"{median:.1f} ms = {median / 20:.2f} steps",
             "< 3 ms", median < 3)
        line("", "  maximum", f"{worst:.1f} ms = {worst / 20:.2f} steps", "< 8 ms", worst < 8)
        times = sorted(t * 1e3 for t in key_response(door, screen, SILENT_TRIALS, answers=False))
        line("", f"  a terminal that never answers, {SILENT_TRIALS} trials: median",
             f"{statistics.median(times):.1f} ms")
        line("", "    maximum", f"{times[-1]:.1f} ms")

        periods = [b - a for a, b in zip(starts, starts[1:])]
        mean = statistics.mean(periods)
        off = max(abs(p / SWEEP - 1) for p in periods)
        late = starts[-1] - starts[0] - SWEEPS * SWEEP
        half = SWEEPS // 2
        trend = statistics.mean(periods[half:]) - statistics.mean(periods[:half])
        line("5", f"sweep period over {SWEEPS} sweeps / 1.4 s", f"{mean / SWEEP:.4f}", "1 +- 0.03",
             off <= 0.03)
        print(f"{'':5}(mean {mean * 1e3:.1f} ms, worst sweep {off * 100:+.2f}%, spread "
              f"{(max(periods) - min(periods)) * 1e3:.1f} ms, later half minus earlier half "
              f"{trend * 1e3:+.2f} ms, last sweep starts {late * 1e3:+.1f} ms = {late / 0.02:+.2f} steps off the clock)")

        with_json, without = config_json_run(door, screen)
        line("6", "whole run beside a config.json of 65,000 empty arrays", f"{with_json * 1e3:.1f} ms",
             "< 100 ms", with_json < 0.1)
        print(f"{'':5}(without config.json {without * 1e3:.1f} ms)")

        line("7", "peak resident set, at the prompt (pty)", f"{rss} KiB")
        line("", "  the same with the 64 KiB template", f"{big_peak(door, big)} KiB")
        line("", "stripped binary", f"{stripped_size(door, tmp)} bytes")
        for where, args, ready in (("question", [], QUESTION), ("pause prompt", ["/NOASK"], MARK)):
            times, statuses = door32_hangup(door, screen, args, ready)
            times = sorted(t * 1e3 for t in times)
            line("8" if not args else "", f"DOOR32 hang-up at the {where} to exit, {HANGUP_TRIALS} trials: max",
                 f"{times[-1]:.1f} ms (median {statistics.median(times):.1f})", "< 50 ms",
                 times[-1] < 50 and statuses == {3})
        if status != 0:
            sys.exit(f"bench: the timed run ended with status {status}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
