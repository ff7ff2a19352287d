#!/bin/bash
# Screenshots of the store's look at four screen sizes, for comparing looks:
#   shots.sh BUILD/bin/shopfront OUTDIR
# OUTDIR/SIZE/ gets arrival, aisles, fridge, outside (store.txt) and cash,
# card (counter.txt); SHOTS_SIZES="1280x720" takes fewer. Needs xvfb-run and sqlite3.
set -euo pipefail
bin=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The counter's save: the first day of stock-a-shelf.txt.
"$bin" --headless --save-dir "$work/counter" --script "$here/../stock-a-shelf.txt" >/dev/null
# The busy store's save: that store at level 4, laid out as a player would
# lay it out: two shelves and the fruit stand in a row facing the door, a
# fridge and a freezer beside them, every row stocked.
cp -r "$work/counter" "$work/store"
shelf="Shelf - Single/Single-Shelf/single_shelf/1/0"
fruit="Fruit - Single/Fruit-Shelf/single_shelf/1/0"
shelf2="Shelf - Single/Single-Shelf/single_shelf/1/2"
fridge="Fridge - Double/Double-Fridge/fridge/1/2"
freezer="Chest freezer/Chest-Freezer/freezer/1/2"
at="0.15, -3.20)/(0.00, 180.00, 0.00)"
sql="update prefs set value = replace(replace(value,
    '$shelf/(22.61, 0.15, -4.411)/(0, 180, 0)', '$shelf/(19.90, $at'),
    '$fruit/(23.91, 0.15, 0.53)/(0, 90, 0)', '$fruit/(22.10, $at')
  || char(10) || '$shelf2/(21.00, $at/#902'
  || char(10) || '$fridge/(24.40, $at/#900'
  || char(10) || '$freezer/(25.80, $at/#901' where key = 'GamePlayContainers';
  insert or replace into prefs values ('LevelStore', 'float', 4);"
row() {  # piece, model, row, slots from-to, icon, name and kind, price
  for ((s = ${4%-*}; s <= ${4#*-}; s++)); do
    local name="Row$3Slot$s"
    sql+="insert or replace into prefs values ('$1$name$2', 'text', '$name/$5/$6/active/$7/$7');"
  done
}
row "$shelf" "Shelf - Single" 1 1-6 cookies "Cookies General Shelf Box" 3.5
row "$shelf" "Shelf - Single" 3 1-6 rice "Rice General Shelf Box" 2.9
row "$shelf2" "Shelf - Single" 1 1-6 pasta "Pasta General Shelf Box" 2.2
row "$shelf2" "Shelf - Single" 2 1-6 canned_beans "Canned Beans General Shelf Box" 1.9
row "$shelf2" "Shelf - Single" 3 1-6 coffee "Coffee General Shelf Box" 6.5
row "$fruit" "Fruit - Single" 1 1-5 apples "Apples Wooden Fruit Crate" 1.5
row "$fruit" "Fruit - Single" 2 1-5 bananas "Bananas Wooden Fruit Crate" 1.2
row "$fridge" "Fridge - Double" 1 1-5 milk "Milk General Fridge Box" 2.4
row "$fridge" "Fridge - Double" 2 1-5 yogurt "Yogurt General Fridge Box" 1.8
row "$fridge" "Fridge - Double" 3 1-5 cheese "Cheese General Fridge Box" 5.5
row "$freezer" "Chest freezer" 1 1-3 ice_cream "Ice Cream General Freezer Box" 4.5
row "$freezer" "Chest freezer" 1 4-6 frozen_pizza "Frozen Pizza General Freezer Box" 6.5
sqlite3 "$work/store/prefs.sqlite3" "$sql"
# The first day's pieces stand where the layout moves them from.
[ "$(sqlite3 "$work/store/prefs.sqlite3" "select value from prefs where key = 'GamePlayContainers'" | grep -c ', -3.20)')" = 5 ] ||
  { echo "the first day's shelf or fruit stand is not where shots.sh expects it" >&2; exit 1; }

for size in ${SHOTS_SIZES:-1024x768 1280x720 2340x1080 720x1280}; do
  mkdir -p "$out/$size"
  for state in store counter; do
    rm -rf "$work/run"
    cp -r "$work/$state" "$work/run"
    (cd "$out/$size" && xvfb-run -a -s "-screen 0 2400x1400x24" "$bin" --scene MainShopScene --size "$size" \
       --save-dir "$work/run" --script "$here/$state.txt" >/dev/null) ||
      echo "$size $state: the script stopped (see above); the shots up to there are taken" >&2
  done
done
