#!/usr/bin/env bash
# The command lines of the environment's stand-ins: each answers --help with its arguments and
# output, and refuses a call it does not know instead of passing it for a good one.
#   stand_ins_test.sh QXMAN STAPEL BRIXT32 SETUP_PROJECT
set -uo pipefail
qxman=$1 stapel=$2 brixt32=$3 setup=$4
failed=0 passed=0
check() { # expected-status description command...
  local want=$1 what=$2
  shift 2
  "$@" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: status $got, expected $want"; failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
help_names() { # tool word...: --help succeeds and names every word
  local tool=$1
  shift
  local text
  text=$("$tool" --help) || { echo "FAIL: $tool --help"; failed=$((failed + 1)); return; }
  for w in "$@"; do
    if ! grep -q -- "$w" <<<"$text"; then
      echo "FAIL: $tool --help does not name $w"; failed=$((failed + 1)); return
    fi
  done
  passed=$((passed + 1))
}
export VEMTRAX_CONFIG=/nonexistent/vemtrax.cfg
check 0 "qxman /s P" "$qxman" /s P
check 2 "qxman with an unknown switch" "$qxman" /x P
check 2 "qxman with an extra argument" "$qxman" /s P Q
check 2 "qxman without arguments" "$qxman"
check 0 "stapel" "$stapel"
check 2 "stapel with an argument" "$stapel" now
check 2 "brixt32 without arguments" "$brixt32"
help_names "$qxman" "/s" "PROJEKT" "Ausgabe"
help_names "$stapel" "Ausgabe"
help_names "$brixt32" "/prj" "/pos" "/p" "ORDNER" "DATEI" "Druckdatei"
help_names "$setup" "WURZEL" "PROGRAMMORDNER" "--add" "NAME" "PROGRAMMKENNUNG" "Ausgabe"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
