#!/bin/sh
# closing.sh FD PROGRAM [ARGUMENT...]: runs PROGRAM with descriptor FD
# (0, 1 or 2) closed, or with all open for "open".
fd=$1
shift
case $fd in
0) exec "$@" <&- ;;
1) exec "$@" >&- ;;
2) exec "$@" 2>&- ;;
*) exec "$@" ;;
esac
