#!/usr/bin/env bash
# FTP benchmark: a 1 GB download and upload through the program's FTP component against curl,
# on the same pyftpdlib server on 127.0.0.1 and the same file. Prints the median of RUNS runs of
# each and the throughput ratio (ours / curl's; 1.0 means as fast as curl).
# usage: bench/ftp.sh [RUNS] [MEGABYTES]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}; megabytes=${2:-1024}
bash scripts/build.sh release vorlane-bench-ftp >/dev/null
bench=build/release/bench/vorlane-bench-ftp
work=$(mktemp -d)
mkdir -p "$work/root" "$work/local"
# The server ends when its standard input closes: it is fed by a sleep of its own group.
setsid bash -c 'sleep 1000000 | /usr/bin/python3 tests/net/pyftpserver.py "$1" >"$2"' _ "$work/root" "$work/port" &
group=$!
trap 'kill -- -$group 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
read -r port <"$work/port"
head -c "$((megabytes << 20))" /dev/urandom >"$work/root/big.bin"
cp "$work/root/big.bin" "$work/local/up.bin"
url=ftp://alice:secret@127.0.0.1:$port

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_of() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); echo "$end - $start" | bc -l; }

ours_get=() curl_get=() ours_put=() curl_put=()
for _ in $(seq "$runs"); do
  ours_get+=("$("$bench" get "$port" alice secret big.bin "$work/local/down.bin")")
  curl_get+=("$(time_of curl -s -P - -o "$work/local/curl.bin" "$url/big.bin")")
  cmp -s "$work/local/down.bin" "$work/root/big.bin" || { echo "download differs" >&2; exit 1; }
  ours_put+=("$("$bench" put "$port" alice secret up-ours.bin "$work/local/up.bin")")
  curl_put+=("$(time_of curl -s -P - -T "$work/local/up.bin" "$url/up-curl.bin")")
  cmp -s "$work/root/up-ours.bin" "$work/local/up.bin" || { echo "upload differs" >&2; exit 1; }
done
og=$(printf '%s\n' "${ours_get[@]}" | median); cg=$(printf '%s\n' "${curl_get[@]}" | median)
op=$(printf '%s\n' "${ours_put[@]}" | median); cp_=$(printf '%s\n' "${curl_put[@]}" | median)
printf '%-10s %10s %10s %12s\n' transfer vorlane curl 'throughput'
printf '%-10s %9.3fs %9.3fs %11.2fx\n' "get ${megabytes}M" "$og" "$cg" "$(echo "$cg / $og" | bc -l)"
printf '%-10s %9.3fs %9.3fs %11.2fx\n' "put ${megabytes}M" "$op" "$cp_" "$(echo "$cp_ / $op" | bc -l)"
