#!/usr/bin/env bash
# FTP benchmark: a 1 GB download and upload through the program's FTP component against curl,
# on the same server on 127.0.0.1 and the same file, for each of pyftpdlib, vsftpd and proftpd
# (or the servers named). Prints the median of RUNS runs of each and the throughput ratio
# (ours / curl's; 1.0 means as fast as curl).
# usage: bench/ftp.sh [RUNS] [MEGABYTES] [SERVER...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}; megabytes=${2:-1024}; shift 2 || shift $#
servers=("$@"); [ ${#servers[@]} -gt 0 ] || servers=(pyftpdlib vsftpd proftpd)
bash scripts/build.sh release vorlane-bench-ftp vorlane-bench-ftp-server >/dev/null
bench=build/release/bench/vorlane-bench-ftp
export VORLANE_SOURCE_DIR=$PWD
work=$(mktemp -d)
group=
trap '[ -z "$group" ] || kill -- -$group 2>/dev/null; rm -rf "$work"' EXIT
# The servers' root: not writable by others (vsftpd refuses it otherwise), uploads in a
# world-writable "incoming" as the tests have it.
mkdir -p "$work/root/incoming" "$work/local"
chmod 755 "$work" "$work/root"; chmod 777 "$work/root/incoming"
head -c "$((megabytes << 20))" /dev/urandom >"$work/root/big.bin"
chmod 644 "$work/root/big.bin"
cp "$work/root/big.bin" "$work/local/up.bin"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_of() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); echo "$end - $start" | bc -l; }

printf '%-10s %-10s %10s %10s %12s\n' server transfer vorlane curl 'throughput'
for server in "${servers[@]}"; do
  # The server ends when its standard input closes: it is fed by a sleep of its own group.
  rm -f "$work/port"
  setsid bash -c 'sleep 1000000 | build/release/bench/vorlane-bench-ftp-server "$1" "$2" >"$3"' _ "$server" "$work/root" "$work/port" &
  group=$!
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.1; done
  read -r port <"$work/port"
  if [ "$server" = vsftpd ]; then user=anonymous password=guest; else user=alice password=secret; fi
  url=ftp://$user:$password@127.0.0.1:$port

  ours_get=() curl_get=() ours_put=() curl_put=()
  for _ in $(seq "$runs"); do
    ours_get+=("$("$bench" get "$port" "$user" "$password" big.bin "$work/local/down.bin")")
    curl_get+=("$(time_of curl -s -P - -o "$work/local/curl.bin" "$url/big.bin")")
    cmp -s "$work/local/down.bin" "$work/root/big.bin" || { echo "$server: download differs" >&2; exit 1; }
    ours_put+=("$("$bench" put "$port" "$user" "$password" incoming/up-ours.bin "$work/local/up.bin")")
    curl_put+=("$(time_of curl -s -P - -T "$work/local/up.bin" "$url/incoming/up-curl.bin")")
    cmp -s "$work/root/incoming/up-ours.bin" "$work/local/up.bin" || { echo "$server: upload differs" >&2; exit 1; }
    rm -f "$work/root/incoming/"up-*.bin "$work/local/down.bin" "$work/local/curl.bin"
  done
  kill -- -"$group" 2>/dev/null || true
  wait "$group" 2>/dev/null || true
  group=

  og=$(printf '%s\n' "${ours_get[@]}" | median); cg=$(printf '%s\n' "${curl_get[@]}" | median)
  op=$(printf '%s\n' "${ours_put[@]}" | median); cp_=$(printf '%s\n' "${curl_put[@]}" | median)
  printf '%-10s %-10s %9.3fs %9.3fs %11.2fx\n' "$server" "get ${megabytes}M" "$og" "$cg" "$(echo "$cg / $og" | bc -l)"
  printf '%-10s %-10s %9.3fs %9.3fs %11.2fx\n' "$server" "put ${megabytes}M" "$op" "$cp_" "$(echo "$cp_ / $op" | bc -l)"
done
