#!/usr/bin/python3
"""Writes the manual page embertide(6). Its options come from what `embertide --help` prints, that is
from the game's one option table, so the two never disagree."""
import argparse
import re
import subprocess
import sys


def options_from_help(text):
    """[(flag, argument or '', help)] from the help text's option lines."""
    options = []
    lines = text.splitlines()
    try:
        start = lines.index("Options:") + 1
    except ValueError:
        sys.exit("man_page.py: the help text has no 'Options:' section")
    for line in lines[start:]:
        if not line.strip():
            continue
        m = re.match(r"^\s+(--[a-z0-9-]+)(\[=[^\]]*\]|\s\S+)?(?:\s{2,}(.*))?$", line)
        if m:
            options.append([m.group(1), (m.group(2) or "").strip(), (m.group(3) or "").strip()])
        elif options and line.startswith("    "):
            options[-1][2] = (options[-1][2] + " " + line.strip()).strip()
        else:
            sys.exit(f"man_page.py: cannot read the help line {line!r}")
    if not options:
        sys.exit("man_page.py: the help text lists no options")
    return options


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    # A line may not start with a control character.
    return "\\&" + text if text[:1] in (".", "'") else text


PAGE_HEAD = r""".TH EMBERTIDE 6 "{date}" "Embertide {version}" "Games"
.SH NAME
embertide \- run while the owl looks away, freeze when it watches
.SH SYNOPSIS
.B embertide
.RI [ options ]
.SH DESCRIPTION
A small 3D casual game about freezing when watched. While the owl totem at the far end of the field
looks away, hold the run button and your runner sprints towards the goal; let go and you freeze.
Anyone who moves while the owl watches is out. A game is a sequence of days on which the crowd of
runners thins out; reach the goal on the last day to win.
.PP
Without a display the game runs headless. Headless and offscreen runs use a virtual clock: they run
faster than real time and give the same result for the same seed.
.SH OPTIONS
"""

PAGE_TAIL = r""".SH FILES
.TP
.I $XDG_DATA_HOME/embertide
Saves (default
.IR ~/.local/share/embertide ).
.TP
.I $XDG_CONFIG_HOME/embertide
The preference store (default
.IR ~/.config/embertide ).
.TP
.I $XDG_STATE_HOME/embertide
Logs, the analytics event log, scheduled notifications, shared screenshots (default
.IR ~/.local/state/embertide ).
.TP
.I $XDG_CACHE_HOME/embertide
Downloaded content.
.TP
.I {datadir}/embertide
The game's packaged resources.
.SH ENVIRONMENT
.TP
.B EMBERTIDE_DATA_DIR
Like
.BR \-\-data\-dir .
.TP
.B EMBERTIDE_SAVE_KEY
The key of the save files.
.TP
.B EMBERTIDE_CONTENT_URL
The content server's base URL.
.TP
.B LC_ALL\fR, \fPLC_MESSAGES\fR, \fPLANG\fR, \fPLANGUAGE
The language at first start, when
.B \-\-lang
is not given.
.SH SIGNALS
SIGTERM, SIGINT and SIGHUP end the game as quitting does: what a normal quit saves is saved, the log
names the signal, and the exit status is 0. A second signal ends the game at once.
.SH EXIT STATUS
0 after a normal quit or a stop signal, 1 when the graphics stack cannot be used, 2 for unknown
options and bad values, 3 for a broken game table.
"""


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", required=True, help="the embertide program to ask for --help")
    p.add_argument("--version", required=True)
    p.add_argument("--date", required=True)
    p.add_argument("--datadir", default="/usr/share")
    p.add_argument("--out", required=True)
    args = p.parse_args()
    help_text = subprocess.run([args.binary, "--help"], check=True, capture_output=True, text=True).stdout
    page = PAGE_HEAD.format(date=args.date, version=args.version)
    for flag, arg, text in options_from_help(help_text):
        tag = "\\fB" + roff(flag) + "\\fR"
        if arg.startswith("[="):
            tag += "[=\\fI" + roff(arg[2:-1]) + "\\fR]"
        elif arg:
            tag += " \\fI" + roff(arg) + "\\fR"
        body = text[:1].upper() + text[1:]
        page += ".TP\n" + tag + "\n" + roff(body if body.endswith(".") else body + ".") + "\n"
    page += PAGE_TAIL.format(datadir=roff(args.datadir))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
