#!/usr/bin/env bash
# Load test of the reference web service, on loopback only and bounded in count and time:
#   1. one instance on SQLite;
#   2. two instances sharing one PostgreSQL server (started here in a temporary folder).
# Each phase sends 2,000 version checks and 2,000 reward reports from 200 concurrent clients, then counts
# the stored reports: every one must be there. Prints the latency percentiles and the throughput.
# Usage: scripts/load-test.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/default}
SERVICE=$BUILD/bin/crumbelo-service
LOAD=$BUILD/bin/crumbelo-service-load
CLIENTS=200 CHECKS=2000 REPORTS=2000 DEADLINE=120
[ -x "$SERVICE" ] && [ -x "$LOAD" ] || { echo "build $SERVICE and $LOAD first" >&2; exit 2; }

WORK=$(mktemp -d /tmp/crumbelo-load-XXXXXX)
PIDS=()
LAST_URL=""
PG_BIN="" RUNAS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "$PG_BIN" ] && [ -f "$WORK/pg/data/postmaster.pid" ]; then
    "${RUNAS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts one instance in the background; its address lands in LAST_URL.
start_service() {  # name, extra arguments...
  local name=$1; shift
  "$SERVICE" --port 0 --data "$WORK/$name" --log "$WORK/$name.log" "$@" >"$WORK/$name.out" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do
    if grep -q "listening on" "$WORK/$name.out" 2>/dev/null; then
      LAST_URL=$(sed -n 's/^crumbelo-service: listening on //p' "$WORK/$name.out")
      return 0
    fi
    sleep 0.1
  done
  echo "instance $name did not start:" >&2; cat "$WORK/$name.out" >&2; return 1
}

run_load() {  # title, count arguments, urls...
  local title=$1 count_args=$2; shift 2
  local urls=()
  for u in "$@"; do urls+=(--url "$u"); done
  echo "== $title"
  local rc=0
  timeout $((DEADLINE + 30)) "$LOAD" "${urls[@]}" --clients $CLIENTS --checks $CHECKS --reports $REPORTS \
    --deadline $DEADLINE || rc=$?
  # shellcheck disable=SC2086
  local stored; stored=$("$LOAD" --count $count_args)
  echo "stored: $stored (expected reports $REPORTS)"
  local n; n=$(echo "$stored" | awk '{print $2}')
  if [ "$rc" -ne 0 ] || [ "$n" != "$REPORTS" ]; then echo "FAILED: $title" >&2; return 1; fi
}

# 1. One instance on SQLite.
start_service sqlite
run_load "one instance, SQLite" "$WORK/sqlite" "$LAST_URL"
kill "${PIDS[0]}"; wait "${PIDS[0]}" 2>/dev/null || true; PIDS=()

# 2. Two instances sharing PostgreSQL.
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$PG_BIN" ] || [ ! -x "$PG_BIN/initdb" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh adds it): skipping the shared-database phase"
  exit 0
fi
mkdir -p "$WORK/pg"
if [ "$(id -u)" -eq 0 ]; then chown postgres "$WORK/pg"; chmod 755 "$WORK"; RUNAS=(runuser -u postgres --); fi
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"${RUNAS[@]}" "$PG_BIN/initdb" -D "$WORK/pg/data" -A trust -U crumbelo --no-sync -E UTF8 --locale=C >/dev/null
"${RUNAS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w -t 30 \
  -o "-p $PORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=60" start >/dev/null
DB="postgresql://crumbelo@127.0.0.1:$PORT/postgres"
start_service pg1 --db "$DB"; URL1=$LAST_URL
start_service pg2 --db "$DB"; URL2=$LAST_URL
run_load "two instances, one PostgreSQL" "$WORK/pg1 $DB" "$URL1" "$URL2"
