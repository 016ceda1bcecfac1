#!/usr/bin/env bash
# with-simulator.sh BUILD CMD [ARG...]: starts the device simulator from the
# build folder BUILD on a pseudo-terminal, runs CMD with KDM_Q410T_PORT naming
# it, and stops the simulator when CMD ends. The exit code is CMD's. The
# simulator's control requests go through a pipe whose path it prints.
set -euo pipefail
bin="$1/bin"
shift

fifo=$(mktemp -u)
mkfifo "$fifo"
# The simulator serves until its standard input closes or it is stopped.
"$bin/devicesim" --version 1.30 --pace <"$fifo" >"$fifo.out" &
sim=$!
exec 3>"$fifo"
trap 'exec 3>&-; kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -f "$fifo" "$fifo.out"' EXIT
for _ in $(seq 50); do
  [ -s "$fifo.out" ] && break
  sleep 0.1
done
KDM_Q410T_PORT=$(head -n 1 "$fifo.out")
export KDM_Q410T_PORT
echo "The device simulator answers on $KDM_Q410T_PORT"
echo "Its control requests (dump, set, silence, unsilence, refuse, ignore, pull, recall; devicesim --help says each):"
echo "  echo dump > $fifo; its answers: $fifo.out"

"$@"
