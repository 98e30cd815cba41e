"""The cases on which the DOS and the Windows builds of the door are run
against the native door (tests/dos/run, tests/win/run): the sample BBS of
each, its setup, its key file, and how the native door is run on it."""

import errno
import os
import re
import shutil
import subprocess
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(TOP, "share", "VOSKLAR.ANS")
PIPES = os.path.join(TOP, "share", "PIPES.ANS")
DOOR_TIMEOUT = 30  # seconds for one run of a door

AVAILABLE = b" is Available To Help"
NOT_HERE = b" is Not Here To Bug You"


def remove(*names):
    """A setup step: deletes files of the BBS ("@NAME" lies in the data directory)."""
    def step(case_dir, data_dir):
        for name in names:
            path = os.path.join(data_dir, name[1:]) if name.startswith("@") else \
                os.path.join(case_dir, name)
            os.remove(path)
    return step


def make_dir(name):
    def step(case_dir, data_dir):
        if os.path.exists(os.path.join(case_dir, name)):
            os.remove(os.path.join(case_dir, name))
        os.mkdir(os.path.join(case_dir, name))
    return step


BIG_ART = bytes(range(256)) * 400  # every byte value, CR, LF and Ctrl-Z among them: 100 KiB


def sauce(comments, width=80, padding=0):
    """SAUCE metadata as ANSI editors append it: the end-of-file mark, that
    many NUL bytes of padding, the comment block of that many 64-byte
    lines, then the 128-byte record that counts them."""
    block = b"COMNT" + b"comment line".ljust(64) * comments if comments else b""
    record = (b"SAUCE00" + b"Statistics screen".ljust(35) + b"Ada Q. Sysop".ljust(20) +
              b" " * 20 + b"20261222" + bytes(4) + b"\x01\x01" + width.to_bytes(2, "little") +
              (25).to_bytes(2, "little") + bytes(4) + bytes([comments, 0]) +
              b"IBM VGA".ljust(22, b"\0"))
    return b"\x1a" + bytes(padding) + block + record


def template_with(tail, art=None):
    """A setup step: the sample template (or art) followed by tail."""
    def step(case_dir, data_dir):
        write(os.path.join(case_dir, "VOSKLAR.ANS"), (read(TEMPLATE) if art is None else art) + tail)
    return step


def saved_as_utf8(source, mark=b""):
    """A setup step: a sample template (CP437) as an editor saves it in UTF-8,
    after mark (UTF-8's byte-order mark, as Notepad writes it, or none)."""
    def step(case_dir, data_dir):
        write(os.path.join(case_dir, "VOSKLAR.ANS"), mark + read(source).decode("cp437").encode())
    return step


UTF8_MARK = b"\xef\xbb\xbf"


def pipe_sample(case_dir, data_dir):
    """A setup step: the sample pipe template as VOSKLAR.ANS."""
    shutil.copy(PIPES, os.path.join(case_dir, "VOSKLAR.ANS"))


def door32_sys(commtype, handle=5):
    """A setup step: DOOR32.SYS, as WWIV 5 writes it, for the sample caller."""
    def step(case_dir, data_dir):
        write(os.path.join(case_dir, "DOOR32.SYS"),
              b"%d\r\n%d\r\n38400\r\nWWIV 5.9.0\r\n7\r\nBob Smith\r\nBOB\r\n50\r\n3480\r\n"
              b"1\r\n1\r\n" % (commtype, handle))
    return step


# The DOS door's word on a comm type 2 (telnet) door32.sys.
DOS_COMMTYPE_2 = b"door32.sys: comm type 2: a DOS door has no socket or serial port, " \
    b"only the local caller of comm type 0"


def finding_problems(case, side, status, out):
    """The problems of a "finding" case on that side: its status and the line
    its report (as sysop_text reads it) must hold."""
    want_status, line = case["finding"]
    problems = []
    if status != want_status:
        problems.append("exit status %d under %s, not %d" % (status, side, want_status))
    if line not in sysop_text(out).split(b"\n"):
        problems.append("no line %r in the %s report:\n%s" % (line, side, out.decode("latin-1")))
    return problems


def rename(*pairs):
    """A setup step: renames files or folders of the BBS (old, new; "@" as for remove)."""
    def step(case_dir, data_dir):
        for old, new in pairs:
            folder = data_dir if old.startswith("@") else case_dir
            os.rename(os.path.join(folder, old.lstrip("@")), os.path.join(folder, new.lstrip("@")))
    return step


def read_only(name):
    """A setup step: the file loses its write permission (DOS: the read-only attribute)."""
    def step(case_dir, data_dir):
        os.chmod(os.path.join(case_dir, name), 0o444)
    return step


# A pipe template of every kind of code: figures by letter and by name, masks
# that pad and cut, colours, cursor codes, the pause prompt's place, codes
# the door does not know, "||", and ASCII art that draws with a bare "|".
PIPE_CODES = (
    b"|[J|15|17|{bbs.name, \"^40\"}|07|16\r\n"
    b"|@N #|@# (|@R) sl |@S dsl |@d age |@A |@X last |@L\r\n"
    b"mail |@M/|@E/|@e/|@F posts |@m/|{user.posts_net} |@n |{user.forwarding}\r\n"
    b"[|{user.name, \"<10\"}][|{user.sl, \">6\"}][|{user.real_name, \"*^14\"}]"
    b"[|{user.real_name, \"<3\"}]\r\n"
    b"|{bbs.sysop_line} |{bbs.local_posts}/|{bbs.posts_today}/|{bbs.uploads_today} |P|12\r\n"
    b"|@? |{user.city} |{User.Name} |#1 |24 |[5J || | |\r\n"
    b"+----+\r\n|    |\r\n+----+\r\n"
    b"|[10;12H|[2A|[3C|[K|09moved|[40;20H|@!|[1;1H\x1aSAUCE00 is never shown")

# Extended keys: DOS reads them as 0 and the scan code; the native door
# decodes the sequences a terminal sends for them.
KEYS = {
    "Left": (b"\x00\x4b", b"\x1b[D"), "Right": (b"\x00\x4d", b"\x1b[C"),
    "Home": (b"\x00\x47", b"\x1b[H"), "End": (b"\x00\x4f", b"\x1b[F"),
    "Insert": (b"\x00\x52", b"\x1b[2~"), "Delete": (b"\x00\x53", b"\x1b[3~"),
    "Ctrl-Left": (b"\x00\x73", b"\x1b[1;5D"), "Ctrl-Right": (b"\x00\x74", b"\x1b[1;5C"),
    "Ctrl-End": (b"\x00\x75", b"\x1b[1;5F"), "Ctrl-Home": (b"\x00\x77", b"\x1b[1;5H"),
}
NORMAL_CURSOR = 0x0607  # the BIOS's CX: start scan line 6, end 7


def key_file(keys, side):
    """The key file of one side (0 DOS, 1 native): bytes, or a list of typed
    text and names of extended keys."""
    if isinstance(keys, bytes):
        return keys
    return b"".join(KEYS[k][side] if k in KEYS else k.encode("latin-1") for k in keys)


# The help's event lines as the native door prints them (WWIV 5: %E in
# DOOR32 mode, %1 in STDIO) and as the DOS door does (WWIV 4.x: %1); the
# Windows door spells the drop file's path with backslashes.
WWIV5_SYNTAX = (b"Syntax : vosklar %E                  \xc4From Logon Event or Chain (DOOR32)\xc4\r\n"
                b"       : vosklar %1                  \xc4The Same In Exec Mode STDIO\xc4\r\n"
                b"       : vosklar e/1/temp/chain.txt  \xc4From Commandline\xc4\r\n"
                b"       : vosklar %E /NOASK           -Doesn't Prompt User To View Stats\xc4\r\n")
DOS_SYNTAX = (b"Syntax : VOSKLAR %1                  \xc4From Logon Event or Chain\xc4\r\n"
              b"       : VOSKLAR C:\\WWIV\\CHAIN.TXT   \xc4From Commandline\xc4\r\n"
              b"       : VOSKLAR %1 /NOASK           -Doesn't Prompt User To View Stats\xc4\r\n")


def help_as_on(system, native_out):
    """The native door's output of a help case as the door of system ("dos"
    or "windows") prints it; the native door's help must be there whole."""
    if WWIV5_SYNTAX not in native_out:
        raise ValueError("the native help's event lines are not the ones expected")
    if system == "dos":
        return native_out.replace(WWIV5_SYNTAX, DOS_SYNTAX)
    return native_out.replace(b"e/1/temp/chain.txt", b"e\\1\\temp\\chain.txt")


# Each case: its name, the door's arguments, mkbbs options, setup steps on
# the written BBS, the key file; "program" names another program than the
# door (lineedit, the line editor's tool); "template" copies the sample screen
# template; "scroll" runs SCROLLON.COM first (Scroll Lock on: the sysop is
# available, which the native door cannot be told), "dos_datadir" gives the
# DOS side's data directory ({dir} is the case's folder); "console" leaves
# the DOS door's output on the console (a character device), and its screen
# is compared with the screen the native door's bytes draw; "cursor" is the
# cursor shape expected then; "same_as" names a case whose DOS output this
# one's must equal; "idle" gives the door no input at all (the DOS
# keyboard, a pipe held open) unless it has keys, and it must end after that
# many seconds; "report" marks the sysop's report (--check), compared as text
# (see sysop_text; "json" keeps its config.json lines); "help" marks the
# help text, whose event lines each build gives for its BBS (help_as_on);
# "held" keeps the input open after the keys, as WWIV 5 on
# Windows keeps it; "trap" runs the DOS door under DOSTRAP.COM in that mode
# (DOS's Ctrl-C check, Ctrl-Break, a drive that is not ready, which DOSBox
# leaves out, or a small block of memory); "dos_expect" is the DOS door's
# status and output where no other door can be compared; "finding" gives,
# where the DOS door's report differs from the native one, its exit status
# and a line its report must hold, in place of the comparison; "own_folder"
# runs each door from OWN, a folder of its own below the BBS (the door
# copied there), with the template, when the case has one, beside it.
CASES = [
    dict(name="help text", args=[], help=True),
    dict(name="help text asked with /?", args=["/?"], help=True),
    dict(name="version line", args=["--version"]),
    dict(name="chain file missing", args=["NOPE.TXT"]),
    dict(name="/NOASK alone is the chain file", args=["/NOASK"]),
    dict(name="chain file is a directory", args=["CHAINDIR"], setup=[make_dir("CHAINDIR")]),
    dict(name="ANSI flag 0", args=["CHAIN.TXT"], bbs=["--ansi", "0"]),
    dict(name="CONFIG.DAT missing before USER.LST", args=["CHAIN.TXT"],
         setup=[remove("CONFIG.DAT", "@USER.LST")]),
    dict(name="USER.LST missing", args=["CHAIN.TXT"], setup=[remove("@USER.LST")]),
    dict(name="STATUS.DAT missing", args=["CHAIN.TXT"], setup=[remove("@STATUS.DAT")]),
    dict(name="template missing", args=["CHAIN.TXT", "/noask"]),
    dict(name="template is a directory", args=["CHAIN.TXT", "/NOASK"],
         setup=[make_dir("VOSKLAR.ANS")]),
    dict(name="caller answers N", args=["CHAIN.TXT"], keys=b"xn", template=True),
    dict(name="caller answers n after a CR, a NUL and a Ctrl-Z", args=["CHAIN.TXT"],
         keys=b"\r\x00\x1an", template=True),
    dict(name="template missing after Y", args=["CHAIN.TXT"], keys=b"Y"),
    dict(name="whole screen, the template beside the door in its own folder",
         args=["CHAIN.TXT", "/NOASK"], keys=b" ", template=True, own_folder=True,
         same_as="whole screen, /NOASK with a key waiting"),
    dict(name="whole screen, question answered y", args=["CHAIN.TXT"], keys=b"y ",
         template=True),
    dict(name="whole screen, Alt+2 answers yes", args=["CHAIN.TXT"], keys=b"\x00\x79 ",
         template=True),
    dict(name="whole screen, /NOASK with a key waiting", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", template=True),
    dict(name="whole screen, blanks around the arguments", args=["CHAIN.TXT", "/noask", "x"],
         dos_line="   CHAIN.TXT  \t /noask   x  ", keys=b"\r", template=True),
    dict(name="whole screen, user 300 lies past 64 KiB of USER.LST",
         args=["CHAIN.TXT", "/NOASK"], keys=b" ", template=True,
         bbs=["--usernum", "300", "--users", "301", "--alias", "FAR AWAY USER",
              "--note", "far into the file", "--forwardusr", "12", "--forwardsys", "345"]),
    dict(name="whole screen, data directory as a full DOS path", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", template=True, dos_datadir="C:\\{dir}\\DATA\\"),
    dict(name="template of 100 KiB holding every byte value", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(b"", BIG_ART)]),
    dict(name="whole screen, no data directory", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         template=True, dos_datadir="", native_datadir=""),
    dict(name="whole screen on the console, /NOASK", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         template=True, console=True),
    dict(name="whole screen on the console, question answered Y", args=["CHAIN.TXT"],
         keys=b"Y ", template=True, console=True),
    dict(name="help text on the console", args=[], console=True, help=True),
    dict(name="line editor: typing, Left, insert, Home, Ctrl-Right", program="lineedit",
         args=["10"], keys=["aKc", "Left", "X", "Home", "Ctrl-Right", "Q", "\r"],
         console=True, cursor=NORMAL_CURSOR),
    dict(name="line editor: Delete, Backspace, overwrite, End, Ctrl-Left", program="lineedit",
         args=["14"], keys=["hello world", "Home", "Right", "Right", "Delete", "\x08",
                            "Insert", "ZZ", "End", "\x08", "Ctrl-Left", "-", "\r"],
         console=True, cursor=NORMAL_CURSOR),
    dict(name="line editor: a full field of 3, then Esc", program="lineedit", args=["3"],
         keys=["abcd", "Left", "Left", "q", "\x1b", "xy", "\r"], console=True,
         cursor=NORMAL_CURSOR),
    dict(name="line editor: Ctrl-End, Ctrl-Home", program="lineedit", args=["10"],
         keys=["abcdefgh", "Left", "Left", "Left", "Ctrl-End", "Left", "Ctrl-Home", "\r"],
         console=True, cursor=NORMAL_CURSOR),
    dict(name="whole screen, sample with SAUCE and two comment lines", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(sauce(2))],
         same_as="whole screen, /NOASK with a key waiting"),
    dict(name="whole screen, sample with SAUCE, no comments", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(sauce(0))],
         same_as="whole screen, /NOASK with a key waiting"),
    dict(name="whole screen, sample with NUL padding before SAUCE", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(sauce(1, padding=3))],
         same_as="whole screen, /NOASK with a key waiting"),
    dict(name="whole screen, sample saved as UTF-8 with its byte-order mark",
         args=["CHAIN.TXT", "/NOASK"], keys=b" ", setup=[saved_as_utf8(TEMPLATE, UTF8_MARK)],
         same_as="whole screen, /NOASK with a key waiting"),
    dict(name="NULs before SAUCE without the mark are sent whole", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(bytes(3) + sauce(0)[1:], b"art")]),
    dict(name="SAUCE counting two comment lines over one is sent whole",
         args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[template_with(sauce(1)[:-128] + sauce(2)[-128:], b"art")]),
    dict(name="SAUCE00 mid-file is sent whole", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[template_with(sauce(0) + b"more", b"art")]),
    dict(name="short template ending in SAUCE00", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[template_with(b"\x1aSAUCE00", b"")]),
    dict(name="template of 100 KiB with SAUCE and a comment line", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(sauce(1), BIG_ART)],
         same_as="template of 100 KiB holding every byte value"),
    dict(name="idle limit at the question", args=["CHAIN.TXT", "/IDLE:2"], template=True,
         idle=2),
    dict(name="idle limit at the pause prompt", args=["CHAIN.TXT", "/idle:2", "/NOASK"],
         template=True, idle=2),
    # Ctrl-C is a key like any other where the door looks whether a key is
    # there (the pause prompt, the question under an idle limit), though
    # DOS's console status call checks for it.
    dict(name="Ctrl-C ends the pause prompt", args=["CHAIN.TXT", "/NOASK"], keys=b"\x03",
         template=True, trap="C"),
    dict(name="Ctrl-C ignored at the question under an idle limit",
         args=["CHAIN.TXT", "/IDLE:30"], keys=b"\x03n", template=True, trap="C"),
    dict(name="Ctrl-Break before the screen is ignored", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", template=True, trap="B"),
    # The door keeps only what it takes (scripts/build-dos says how much);
    # with less (but room for the file) it ends at once, having written
    # nothing in memory it was not given.
    dict(name="56 KiB of memory is enough", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         template=True, trap="M56"),
    dict(name="36 KiB of memory is not enough", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         template=True, trap="M36", dos_expect=(8, b"Not enough memory\r\n")),
    # A drive that is not ready (DOS's critical error) fails the open: the
    # door reports the file as it reports one that is missing.
    dict(name="USER.LST on a drive that is not ready", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", template=True, dos_datadir="A:\\{dir}\\DATA\\",
         setup=[remove("@USER.LST")], trap="E"),
    dict(name="whole screen, Scroll Lock on", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         template=True, scroll=True),
    dict(name="WWIV 5's files: datadir without its separator, the age on the chain file",
         args=["e/1/temp/chain.txt", "/NOASK"], dos_line="E\\1\\TEMP\\CHAIN.TXT /NOASK",
         keys=b" ", template=True, bbs=["--layout", "wwiv5"], native_datadir="data",
         dos_datadir="DATA", same_as="whole screen, /NOASK with a key waiting"),
    # door32.sys in the chain file's place: comm type 0, or 1 with handle 0
    # (WWIV 5 on Windows for a local logon), leaves the caller on the console
    # (a handle that is no socket, on the native side); another needs a
    # socket or a serial port, which a DOS door has not.
    dict(name="door32.sys, comm type 0", args=["DOOR32.SYS", "/NOASK"], keys=b" ",
         template=True, setup=[door32_sys(0)], same_as="whole screen, /NOASK with a key waiting"),
    dict(name="door32.sys, comm type 2 without a socket", args=["DOOR32.SYS"],
         setup=[door32_sys(2)]),
    dict(name="door32.sys, a local logon on Windows", args=["DOOR32.SYS", "/NOASK"], keys=b" ",
         template=True, setup=[door32_sys(1, 0)], same_as="whole screen, /NOASK with a key waiting"),
    dict(name="door32.sys, comm type 1 on a serial port", args=["DOOR32.SYS"],
         setup=[door32_sys(1, 1)]),
    dict(name="pipe sample, /NOASK", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[pipe_sample]),
    dict(name="pipe sample, question answered y", args=["CHAIN.TXT"], keys=b"y ",
         setup=[pipe_sample]),
    dict(name="pipe sample saved as UTF-8", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[saved_as_utf8(PIPES)], same_as="pipe sample, /NOASK"),
    dict(name="pipe sample, read-only, widest values", args=["CHAIN.TXT", "/NOASK"], keys=b" ",
         setup=[pipe_sample, read_only("VOSKLAR.ANS")],
         bbs=["--alias", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "--usernum", "999", "--users", "1000",
              "--emailsent", "65535", "--forwardusr", "65535", "--note", "N" * 60,
              "--systemname", "A Board Whose Name Is Far Longer Than Its Box"]),
    dict(name="pipe codes of every kind, Scroll Lock on", args=["CHAIN.TXT", "/NOASK"],
         keys=b" ", setup=[template_with(b"", PIPE_CODES)], scroll=True,
         bbs=["--forwardusr", "5", "--forwardsys", "12", "--note", "Likes ANSI"]),
    dict(name="pipe codes on WWIV 5's files", args=["e/1/temp/chain.txt", "/NOASK"],
         dos_line="E\\1\\TEMP\\CHAIN.TXT /NOASK", keys=b" ",
         setup=[template_with(b"", PIPE_CODES)], bbs=["--layout", "wwiv5"],
         native_datadir="data", dos_datadir="DATA"),
    dict(name="check: a sound BBS", args=["--check", "CHAIN.TXT"],
         template=True, dos_datadir="data\\", report=True),
    dict(name="check: a user past the end of USER.LST",
         args=["--check", "CHAIN.TXT"], template=True, dos_datadir="data\\",
         bbs=["--chain-line1", "12"], report=True),
    # What the door would read as the user number.
    dict(name="check: no user number", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", bbs=["--chain-line1", "abc"], report=True),
    dict(name="check: user 0", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", bbs=["--chain-line1", "0"], report=True),
    dict(name="check: user 65543 read as 7", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", bbs=["--chain-line1", "65543"], report=True),
    dict(name="check: user 99999 read as a negative one", args=["--check", "CHAIN.TXT"],
         template=True, dos_datadir="data\\", bbs=["--chain-line1", "99999"], report=True),
    dict(name="check: the caller by number, no drop file", args=["--check", "--user", "7"],
         template=True, dos_datadir="data\\", report=True),
    dict(name="check: no drop file given, the BBS's own taken", args=["--check"],
         template=True, dos_datadir="data\\", report=True),
    # The event line's options after the drop file.
    dict(name="check: the event line's options", args=["--check", "CHAIN.TXT", "/IDLE:5", "/noask"],
         template=True, dos_datadir="data\\", report=True),
    dict(name="check: idle limit out of range, an option mistyped",
         args=["--check", "CHAIN.TXT", "/IDLE:70000", "/IDLE:5m", "/NOSAK"], template=True,
         dos_datadir="data\\", report=True),
    # A comm type each build serves or refuses.
    dict(name="check: door32.sys, comm type 2 on a socket's handle", args=["--check", "DOOR32.SYS"],
         template=True, dos_datadir="data\\", setup=[door32_sys(2)], report=True,
         finding=(1, DOS_COMMTYPE_2)),
    dict(name="check: door32.sys, comm type 2 with handle 0", args=["--check", "DOOR32.SYS"],
         template=True, dos_datadir="data\\", setup=[door32_sys(2, 0)], report=True,
         finding=(1, DOS_COMMTYPE_2)),
    dict(name="check: door32.sys, comm type 2 with no handle (-1)", args=["--check", "DOOR32.SYS"],
         template=True, dos_datadir="data\\", setup=[door32_sys(2, -1)], report=True,
         finding=(1, DOS_COMMTYPE_2)),
    dict(name="check: door32.sys, a local logon on Windows", args=["--check", "DOOR32.SYS"],
         template=True, dos_datadir="data\\", setup=[door32_sys(1, 0)], report=True),
    # The template as callers would see it.
    dict(name="check: pipe colours without a figure code", args=["--check", "CHAIN.TXT"],
         dos_datadir="data\\", setup=[template_with(b"", b"\x1b[0m|09Hello |15|20there\r\n")],
         report=True),
    dict(name="check: a template saved as UTF-8", args=["--check", "CHAIN.TXT"],
         dos_datadir="data\\", report=True,
         setup=[template_with(
             b"", "\x1b[0m\u2554\u2550\u2557 Caf\u00e9 \u2588\u2593\r\n".encode())]),
    dict(name="check: a template saved as UTF-8 with a character CP437 lacks",
         args=["--check", "CHAIN.TXT"], dos_datadir="data\\", report=True,
         setup=[template_with(b"", UTF8_MARK + "\x1b[0m\u2554\u2550 \u00c0\r\n".encode())]),
    dict(name="check: a template too slow for a STDIO pump", args=["--check", "CHAIN.TXT"],
         dos_datadir="data\\", setup=[template_with(b"", b"x" * 1000000 + b"\n" * 100)],
         report=True),
    # A file the door cannot open is named by every path tried, with the
    # system's reason and the folder relative paths were tried in.
    dict(name="check: chain file missing", args=["--check", "NOPE.TXT"], report=True),
    dict(name="check: CONFIG.DAT missing", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", setup=[remove("CONFIG.DAT")], report=True),
    dict(name="check: USER.LST missing", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", setup=[remove("@USER.LST")], report=True),
    dict(name="check: the data directory missing", args=["--check", "CHAIN.TXT"], template=True,
         dos_datadir="data\\", setup=[rename(("data", "gone"))], report=True),
    dict(name="check: template missing", args=["--check", "CHAIN.TXT"], dos_datadir="data\\",
         report=True),
    dict(name="check: template is a folder", args=["--check", "CHAIN.TXT"],
         dos_datadir="data\\", setup=[make_dir("VOSKLAR.ANS")], report=True),
]


def test_name(name):
    """A case's name as ctest knows it: letters, digits and "_" only."""
    return re.sub(r"[^A-Za-z0-9]+", "_", name.replace("'", "")).strip("_")


def chosen_cases(cases, names):
    """The cases of those test names (all for none); an unknown name is an error."""
    by_name = {test_name(c["name"]): c for c in cases}
    unknown = [n for n in names if n not in by_name]
    if unknown:
        raise SystemExit("no such case: " + ", ".join(unknown))
    return [by_name[n] for n in names] if names else cases


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def make_bbs(case, case_dir, datadir, native_build, side, drive_root=None):
    """Writes the case's sample BBS into case_dir with mkbbs. A full path in
    datadir names a folder below drive_root, the folder that is the root of
    its drive (default: the one holding case_dir)."""
    options = list(case.get("bbs", []))
    subprocess.run([os.path.join(native_build, "mkbbs"), case_dir, "--datadir", datadir]
                   + options, check=True)
    # mkbbs writes the data directory below case_dir even for a full DOS path
    # ("C:\\T05\\DATA\\"); DOSBox finds that one below the root of drive C:.
    folder = datadir.split(":", 1)[-1].replace("\\", "/")
    data_dir = os.path.join(case_dir, folder.lstrip("/"))
    if ":" in datadir:
        root = drive_root or os.path.dirname(case_dir)
        target = os.path.join(root, folder.lstrip("/"))
        os.renames(data_dir, target)
        data_dir = target
    if case.get("own_folder"):
        os.mkdir(os.path.join(case_dir, OWN))
    if case.get("template"):
        shutil.copy(TEMPLATE, os.path.join(case_dir, OWN if case.get("own_folder") else "",
                                           "VOSKLAR.ANS"))
    for step in case.get("setup", []):
        step(case_dir, data_dir)
    write(os.path.join(case_dir, "KEYS"), key_file(case.get("keys", b""), side))


OWN = "OWN"  # the folder of its own an "own_folder" case runs the door from


def own_program(case, case_dir, program):
    """The program's path the case runs: program, or for an "own_folder"
    case its copy in OWN."""
    if not case.get("own_folder"):
        return program
    copy = os.path.join(case_dir, OWN, os.path.basename(program))
    shutil.copy(program, copy)
    return copy


def popen(args, **options):
    """subprocess.Popen, tried again while the program is "busy": a program
    just copied (own_folder) stays so while another thread's child, forked
    during the copy, has not yet reached its exec."""
    for attempt in range(100):
        try:
            return subprocess.Popen(args, **options)
        except OSError as e:
            if e.errno != errno.ETXTBSY or attempt == 99:
                raise
            time.sleep(0.01)


def run_door(command, case, case_dir, env=None):
    """Runs a door in case_dir with the case's key file on standard input, or,
    for a "held" case and an "idle" case without keys, the keys in an input
    held open; an "unread" case's output goes into a pipe nobody reads.
    Returns its exit status (None when it timed out), its output and the
    seconds it took."""
    with open(os.path.join(case_dir, "KEYS"), "rb") as keys, \
            open(os.path.join(case_dir, "OUT"), "wb") as out:
        start = time.monotonic()
        held = case.get("held") or (case.get("idle") and not case.get("keys"))
        if held:  # the keys are in the pipe before the door starts, as typed ahead
            held_in, held_out = os.pipe()
            os.write(held_out, keys.read())
        p = popen(command + case["args"], cwd=case_dir, env=env,
                  stdin=held_in if held else keys,
                  stdout=subprocess.PIPE if case.get("unread") else out)
        if held:
            os.close(held_in)
        try:
            status = p.wait(timeout=DOOR_TIMEOUT)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
            status = None
        took = time.monotonic() - start
        if held:
            os.close(held_out)
        if p.stdout:
            p.stdout.close()
    return status, read(os.path.join(case_dir, "OUT")), took


def run_native(case, work, native_build):
    case_dir = os.path.join(work, "native", case["id"])
    make_bbs(case, case_dir, case.get("native_datadir", "data/"), native_build, 1)
    program = own_program(case, case_dir, os.path.join(native_build, case.get("program", "vosklar")))
    return run_door([program], case, case_dir)


def first_difference(a, b, side="DOS"):
    n = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    return "first difference at byte %d:\n    %-7s %r\n    native: %r" % (
        n, side + ":", a[max(0, n - 20):n + 40], b[max(0, n - 20):n + 40])


def idle_problems(case, took, side, start=0.0):
    """An "idle" case must end within a second of its limit; start is what of
    took went on starting the program (an emulator)."""
    if case.get("idle") and not case["idle"] <= took < case["idle"] + 1 + start:
        return ["%s took %.2f s for an idle limit of %d s" % (side, took, case["idle"])]
    return []


def sysop_text(out, json=False):
    """The sysop's report as the native door writes it: lines ending in LF,
    "/" between folders, the folder a file was looked for in as FOLDER (each
    system has its own), and no config.json line unless asked for (DOS has
    no reader of it), nor the advice on the configuration's folder, which
    names config.json or CONFIG.DAT."""
    lines = out.replace(b"\r\n", b"\n").replace(b"\\", b"/").split(b"\n")
    lines = [folders(line) for line in lines]
    return b"\n".join(line for line in lines if json or not line.startswith(
        (b"config.json:", b"configuration:")))


def folders(line):
    """A report's line with the folder its files were looked for in as
    FOLDER, and the door's own folder, where the template was looked for
    too, as DOOR."""
    m = re.match(rb"(.*), (?:[A-Za-z]:)?/(?:\S*/)?(VOSKLAR\.ANS \([^)]*\))$", line)
    head, beside = (m.group(1), b", DOOR/" + m.group(2)) if m else (line, b"")
    return re.sub(rb" in ([A-Za-z]:)?/\S*$", b" in FOLDER", head) + beside


# The Windows door's last bytes on pipes once the caller passed the ANSI
# check: its question to the caller's terminal (DSR 6), which the native door
# on a file and the DOS door never ask.
END_QUERY = b"\x1b[6n"


def same_output(case, out, native_out):
    """Whether the bytes agree, the end's question to the terminal aside; an
    idle case may end the animation of the pause prompt at another step, so
    there one must begin the other; the sysop's report agrees as text."""
    if case.get("report"):
        return sysop_text(out, case.get("json")) == sysop_text(native_out, case.get("json"))
    if out.endswith(END_QUERY):
        out = out[:-len(END_QUERY)]
    if case.get("idle"):
        n = min(len(out), len(native_out))
        return out[:n] == native_out[:n]
    return out == native_out
