#!/bin/sh
# The privacy link of a headless play starts no program, even with an xdg-open first on the PATH that
# leaves a mark when run. The same play told to use that xdg-open (--url-opener) must leave the mark,
# or the first half proves nothing.
# usage: opens-no-browser.sh GAME PLAY.otagh WORK_FOLDER
set -eu
game=$1 play=$2 work=$3
rm -rf "$work"
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

"$game" --headless --script "$play" --profile "$work/play.db" --fresh-profile --now 2025-03-20T10:00:00
sleep 0.5  # an opener the game had started would have left its mark by now
if [ -e "$work/opened" ]; then
  echo "the headless play started the opener for: $(cat "$work/opened")"
  exit 1
fi

grep -v '^expect-log Web address not opened' "$play" > "$work/control.otagh"
"$game" --headless --script "$work/control.otagh" --profile "$work/play.db" --fresh-profile \
  --now 2025-03-20T10:00:00 --url-opener xdg-open
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  [ -e "$work/opened" ] && break
  sleep 0.25
done
if [ "$(cat "$work/opened" 2>/dev/null)" != "https://otagh.game/privacy" ]; then
  echo "with --url-opener xdg-open the play did not start it for the privacy address"
  exit 1
fi
