#!/bin/bash
# Screenshots of the store's look at four screen sizes, for comparing looks:
#   shots.sh BUILD/bin/shopfront OUTDIR
# OUTDIR/SIZE/ gets arrival, aisles, fridge, outside (store.txt) and cash,
# card (counter.txt). Needs xvfb-run and sqlite3.
set -euo pipefail
bin=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The counter's save: the first day of stock-a-shelf.txt.
"$bin" --headless --save-dir "$work/counter" --script "$here/../stock-a-shelf.txt" >/dev/null
# The busy store's save: the bot's first 23 minutes, then a fridge and a
# freezer by the back wall with their rows stocked.
"$bin" --headless --autoplay --seconds 1380 --save-dir "$work/store" >/dev/null
db="$work/store/prefs.sqlite3"
fridge="Fridge - Double/Double-Fridge/fridge/1/2"
freezer="Chest freezer/Chest-Freezer/freezer/1/2"
sql="update prefs set value = value || char(10) || '$fridge/(28.40, 0.15, 3.55)/(0.00, 180.00, 0.00)/#900'
  || char(10) || '$freezer/(26.60, 0.15, 3.50)/(0.00, 180.00, 0.00)/#901' where key = 'GamePlayContainers';"
slot() {  # piece, model, row, slot, icon, name, price
  local name="Row$3Slot$4"
  sql+="insert or replace into prefs values ('$1$name$2', 'text', '$name/$5/$6/active/$7/$7');"
}
for s in 1 2 3 4 5; do
  slot "$fridge" "Fridge - Double" 1 $s milk "Milk General Fridge Box" 2.4
  slot "$fridge" "Fridge - Double" 2 $s yogurt "Yogurt General Fridge Box" 1.8
  slot "$fridge" "Fridge - Double" 3 $s cheese "Cheese General Fridge Box" 5.5
done
for s in 1 2 3 4 5 6; do
  if (( s <= 3 )); then slot "$freezer" "Chest freezer" 1 $s ice_cream "Ice Cream General Freezer Box" 4.5
  else slot "$freezer" "Chest freezer" 1 $s frozen_pizza "Frozen Pizza General Freezer Box" 6.5; fi
done
sqlite3 "$db" "$sql"

for size in 1024x768 1280x720 2340x1080 720x1280; do
  mkdir -p "$out/$size"
  for state in store counter; do
    rm -rf "$work/run"
    cp -r "$work/$state" "$work/run"
    (cd "$out/$size" && xvfb-run -a -s "-screen 0 2400x1400x24" "$bin" --scene MainShopScene --size "$size" \
       --save-dir "$work/run" --script "$here/$state.txt" >/dev/null) ||
      echo "$size $state: the script stopped (see above); the shots up to there are taken" >&2
  done
done
