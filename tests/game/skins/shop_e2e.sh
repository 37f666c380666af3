#!/usr/bin/env bash
# Menu -> shop -> buy -> wear -> play, headless, by input script, on a fresh
# save that starts with exactly the price of the skin (dev_start_coins).
# Usage: shop_e2e.sh BLUEHUNT INPUT_SCRIPT
set -euo pipefail
game=$1 script=$2
dir=$(mktemp -d /tmp/bh_shop_e2e.XXXXXX)
trap 'rm -rf "$dir"' EXIT
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$game" --headless --scene Main --fixed-dt 0.0166667 --seconds 60 \
  --save-dir "$dir" --set dev_start_coins=300 --input-script "$script" >"$dir/log" 2>&1
"$game" save dump --save-dir "$dir" >"$dir/dump"
fail=0
expect() {  # file, text
  if ! grep -qF -- "$2" "$1"; then echo "missing in $(basename "$1"): $2"; fail=1; fi
}
expect "$dir/log" 'Scene "Lobby" loaded'
expect "$dir/log" 'Skin stats of Skins/Players/2: lives 4, speed 5'
expect "$dir/dump" "$(printf '_Money\tint\t0')"
for key in _PrefabPlayer _PrefabPlayerBody _PrefabPlayerLegs; do
  expect "$dir/dump" "$(printf '%s\ttext\t"Skins/Players/2"' $key)"
done
expect "$dir/dump" 'Skins/Players/2:True;'
if [ $fail -ne 0 ]; then cat "$dir/log" "$dir/dump"; exit 1; fi
echo "shop end to end: bought and wore Skins/Players/2, the match took its stats"
