#!/usr/bin/env bash
# The development server on a port the system picks (--port 0) names that port, and a second server
# asked for the same port refuses to start instead of sharing it: play scripts run at once must
# never reach one another's server.
# Usage: DevServerPortTest.sh PATH-TO-kor5-devserver
set -uo pipefail
server="$1"
first="" second=""
trap 'for pid in $first $second; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done' EXIT

# Each server's first line says where it listens or why it cannot; the read waits for it.
exec 3< <(exec "$server" --port 0 2>&1)
first=$!
IFS= read -r line <&3 || { echo "FAIL: the first server ended without a word"; exit 1; }
port="$(sed -n 's|^kor5-devserver: listening on http://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p' <<<"$line")"
if [ -z "$port" ] || [ "$port" -eq 0 ]; then
  echo "FAIL: the first server does not name a port of its own: '$line'"; exit 1
fi

exec 4< <(exec "$server" --port "$port" 2>&1)
second=$!
IFS= read -r line <&4 || line=""
case "$line" in
  "kor5-devserver: cannot listen on 127.0.0.1:$port") ;;
  *) echo "FAIL: a second server on port $port did not refuse it: '$line'"; exit 1 ;;
esac
wait "$second"
status=$?
second=""
[ "$status" -eq 1 ] || { echo "FAIL: the refused server's exit status is $status, not 1"; exit 1; }
echo "passed: the first server has port $port to itself"
