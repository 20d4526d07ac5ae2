#!/usr/bin/env python3
"""vendix-form publish asks for an FTP login's password at the terminal without echoing it, and a
run without a terminal (a script) is asked nothing."""
import os
import pty
import signal
import subprocess
import sys
import tempfile

signal.alarm(60)  # a prompt never shown or a password never taken fails instead of hanging
exe = sys.argv[1]
site = tempfile.mkdtemp()
with open(os.path.join(site, "index.html"), "w") as page:
    page.write("<p>x</p>\n")
env = dict(os.environ, XDG_STATE_HOME=tempfile.mkdtemp())
# Nothing listens on the discard port of 127.0.0.1: the run fails once it has the password.
command = [exe, "publish", site, "--to", "ftp://me@127.0.0.1:9/www"]

pid, fd = pty.fork()
if pid == 0:
    os.execve(exe, command, env)
seen = b""
prompt = b"Password for me@127.0.0.1: "
while prompt not in seen:
    chunk = os.read(fd, 1024)
    if not chunk:
        break
    seen += chunk
assert prompt in seen, seen
os.write(fd, b"sekrit\n")
rest = b""
try:
    while True:
        chunk = os.read(fd, 1024)
        if not chunk:
            break
        rest += chunk
except OSError:
    pass  # the terminal closes with the program
_, status = os.waitpid(pid, 0)
assert b"sekrit" not in seen + rest, rest
assert os.waitstatus_to_exitcode(status) == 1, (status, rest)

quiet = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                       start_new_session=True, timeout=120)
assert quiet.returncode == 1, quiet
assert b"Password" not in quiet.stdout + quiet.stderr, quiet
print("ok")
