#!/bin/sh
# Fails on any include that reaches up the program's layers. Each room may
# include itself and the rooms listed after it, nothing else:
#   ui/startup  -> ui, ui/printing, ui/widgets, catalogue, sheet, rules
#   ui          -> ui/printing, ui/widgets, catalogue, sheet, rules
#   ui/printing -> ui/widgets, sheet, rules
#   ui/widgets  -> (Qt only)
#   catalogue   -> rules
#   sheet       -> rules
#   rules       -> (Qt Core and the standard library only)
#
#   layering.sh SOURCE_DIR
set -eu
cd "$1"

allowed() {
    case $1 in
    ui/startup) echo "ui/startup ui ui/printing ui/widgets catalogue sheet rules" ;;
    ui) echo "ui ui/printing ui/widgets catalogue sheet rules" ;;
    ui/printing) echo "ui/printing ui/widgets sheet rules" ;;
    ui/widgets) echo "ui/widgets" ;;
    catalogue) echo "catalogue rules" ;;
    sheet) echo "sheet rules" ;;
    rules) echo "rules" ;;
    esac
}

# The room of an included path: its folder, where that is a room.
room_of() {
    case $1 in
    ui/startup/*) echo ui/startup ;;
    ui/printing/*) echo ui/printing ;;
    ui/widgets/*) echo ui/widgets ;;
    ui/*) echo ui ;;
    rules/* | sheet/* | catalogue/*) echo "${1%%/*}" ;;
    *) echo other ;;
    esac
}

failures=0
checked=0
for room in rules sheet catalogue ui/widgets ui/printing ui ui/startup; do
    for file in "$room"/*.h "$room"/*.cpp; do
        [ -f "$file" ] || continue
        checked=$((checked + 1))
        for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
            target=$(room_of "$included")
            [ "$target" = other ] && continue
            case " $(allowed "$room") " in
            *" $target "*) ;;
            *)
                echo "$file includes $included: $room may not reach $target" >&2
                failures=$((failures + 1))
                ;;
            esac
        done
    done
done

if [ "$checked" -eq 0 ]; then
    echo "no source found under $1" >&2
    exit 1
fi
if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) reach up the layers" >&2
    exit 1
fi
echo "$checked sources keep to their layers"
