#!/bin/sh
# The development shortcuts' symbols in the game's binary: none in a release, every one in a
# development build (where finding them shows the check can see them at all).
# usage: check-development-symbols.sh GAME on|off SYMBOL...
set -eu
game=$1 development=$2
shift 2
symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
nm -C "$game" > "$symbols"
status=0
for symbol in "$@"; do
  if grep -qF -- "$symbol" "$symbols"; then
    [ "$development" = on ] || { echo "the release build holds $symbol"; status=1; }
  else
    [ "$development" = off ] || { echo "the development build lacks $symbol"; status=1; }
  fi
done
exit $status
