#!/bin/sh
# Runs a program as if its disk were nearly full: no file it writes can grow past 12 KB, and a
# write past that fails (the signal that would stop the program is ignored, as SQLite expects).
trap '' XFSZ
ulimit -f 24
exec "$@"
