#!/usr/bin/env bash
# Installs the build, moves the tree, and uses it from there as a stranger would.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
server=
trap '[[ -z $server ]] || kill "$server"; rm -rf "$work"' EXIT

prefix=$work/moved
cmake --install build --prefix "$work/installed" >/dev/null
mv "$work/installed" "$prefix"
export NK_INSTALLDIR=$prefix PKG_CONFIG_PATH=$prefix/lib/pkgconfig

# expect TEXT COMMAND...: the command prints the text, whatever its exit status.
expect() {
  local output
  output=$("${@:2}" 2>&1) || true
  [[ $output == *"$1"* ]] && return
  printf '%s\nExpected "%s" from: %s\n' "$output" "$1" "${*:2}"
  return 1
}

every_header_compiles_alone() {
  find "$prefix/include" -name '*.h' | xargs -P "$(nproc)" -I{} \
    c++ -std=c++20 -Wall -Wextra -Werror $(pkg-config --cflags zuodbc) -fsyntax-only \
    -include {} -x c++ /dev/null
}

# What a header declares, a driver can link.
every_declared_function_is_exported() {
  scripts/hidden_declarations.py "$prefix/include/zuodbc" "$prefix/lib/libzuodbc.so"
}

pkg_config_builds_a_program() {
  c++ -std=c++20 examples/connection_string.cpp $(pkg-config --cflags --libs zuodbc) -o "$work/plain"
  LD_LIBRARY_PATH=$prefix/lib expect 'port 7' "$work/plain" 'Port=7'
}

# Sets server and port.
start_tls_server() {
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc -subj /CN=localhost \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
  mkfifo "$work/server"
  openssl s_server -www -accept 127.0.0.1:0 -key "$work/key.pem" -cert "$work/certificate.pem" \
    >"$work/server" 2>&1 &
  server=$!
  exec {server_output}<"$work/server"
  port=$(grep -m 1 -oP '^ACCEPT .*:\K[0-9]+' <&"$server_output")
}

examples_run() {
  local examples=$work/examples
  cmake -S examples -B "$examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$examples"
  expect 'host db;1, port 5432' "$examples/connection_string" 'Host={db;1}'
  expect 'The number 99999 is out of range' "$examples/connection_string" 'Port=99999'
  "$examples/long_value"
  start_tls_server
  expect '200 ok' "$examples/tls_connection" localhost "$port" "$work/certificate.pem" \
    <<<$'GET / HTTP/1.0\r\n\r'
}

hook_traces() {
  printf '[ODBC]\nTraceFile=%s\n' "$work/trace.log" >"$work/odbc.ini"
  ODBCINI=$work/odbc.ini LD_AUDIT=$prefix/lib/libzuodbchook.so isql -b missing &>/dev/null || true
  expect 'ENTER SQLConnect' cat "$work/trace01.log"
}

every_header_compiles_alone
every_declared_function_is_exported
pkg_config_builds_a_program
examples_run
hook_traces
