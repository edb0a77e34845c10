#!/usr/bin/env bash
# Traces Debian's isql on an SQLite file. All files, the ini files too, are in build/demo.
set -euo pipefail

build=$(cd "$(dirname "$0")/../build" && pwd)
demo=$build/demo
rm -rf "$demo"
mkdir "$demo"

cat >"$demo/odbcinst.ini" <<END
[SQLite3]
Driver = libsqlite3odbc.so
END

cat >"$demo/odbc.ini" <<END
[ODBC]
TraceFile = $demo/trace.log

[shop]
Driver = SQLite3
Database = $demo/shop.db
END

heading() { printf '\n=== %s\n\n' "$1"; }

# Prints the first block of the trace that matches the pattern.
block() { awk -v RS= -v pattern="$1" '$0 ~ pattern { print $0 "\n"; exit }' "$demo/trace01.log"; }

heading 'isql, unchanged, with the hook preloaded'
# isql keeps its history in the home folder, which the demo leaves alone.
HOME=$demo ODBCSYSINI=$demo ODBCINI=$demo/odbc.ini LD_AUDIT=$build/lib/libzuodbchook.so \
  isql -b -v -k 'DSN=shop;UID=ada;PWD=hunter2' <<END
CREATE TABLE products (name VARCHAR(20), price INTEGER)
INSERT INTO products VALUES ('abacus', 12), ('slide rule', 30)
SELECT name, price FROM products
SELECT name FROM prodcuts
END

heading 'From the trace: the connect, a value that was fetched, and the typing error'
block '^ENTER SQLDriverConnect'
block '^EXIT  SQLGetData'
block '^EXIT .*SQL_ERROR'
block 'no such table'

heading 'The side file'
cat "$demo/traceINFO.log"

heading 'Where they are'
echo "$demo/trace01.log ($(grep -c '^ENTER' "$demo/trace01.log") calls)"
echo "$demo/traceINFO.log"
