#!/bin/sh
# Makes the Debian package from the build and checks its control fields, that
# it holds exactly the files an installation needs, its icons, its metainfo as
# installed, that a second packing later on gives the same bytes, and that
# lintian finds no error or warning in it.
#   package.sh CPACK BUILD_DIR VERSION BUILD_TYPE CHANGELOG
set -eu

cpack=$1
build=$2
version=$3
build_type=$4
changelog=$5

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Packs the build into the folder given.
pack() {
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$1" >"$scratch/cpack.log" \
        || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
}
# Every time in the package is this one, as scripts/package sets it.
SOURCE_DATE_EPOCH=1798000000
export SOURCE_DATE_EPOCH
pack "$scratch/first"
deb="$scratch/first/wyrmholt_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
sleep 1
pack "$scratch/second"
cmp -- "$deb" "$scratch/second/$(basename -- "$deb")" || fail "a second packing gives other bytes"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = wyrmholt ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for needed in fonts-liberation xdg-user-dirs libqt6printsupport6 libcups2 libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$needed" \
        || fail "Depends lacks $needed: $depends"
done

# A library the program loads itself (dlopen), which dpkg-shlibdeps cannot
# see, is a soname in its text but not among its NEEDED entries: the package
# that ships each one must be in Depends.
dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/games/wyrmholt"
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
loaded=$(grep -a -o 'lib[A-Za-z0-9_+-]*\.so\.[0-9][0-9.]*' "$program" | sort -u | grep -Fvx "$needed" || true)
printf '%s\n' "$loaded" | grep -q '^libcups\.so\.' || fail "the program names no libcups soname to load: $loaded"
for soname in $loaded; do
    path=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/$soname
    owner=$(dpkg-query --search "$path" | sed 's/[:,].*//') || fail "no package here ships $path, which the program loads"
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$owner" \
        || fail "the program loads $soname, shipped by $owner, which Depends lacks: $depends"
done

# Installed-Size as Debian's tools count it (dpkg-gencontrol(1)), whatever file
# system the package was made on: each regular file its size in KiB rounded
# up, anything else 1 KiB. The package holds only folders and regular files.
listing=$(dpkg-deb -c "$deb")
others=$(printf '%s\n' "$listing" | grep -v '^[d-]' || true)
[ -z "$others" ] || fail "the package holds links or other special files: $others"
kib=$(printf '%s\n' "$listing" | awk '{ kib += $1 ~ /^-/ ? int(($3 + 1023) / 1024) : 1 } END { print kib }')
[ "$(field Installed-Size)" = "$kib" ] || fail "Installed-Size is $(field Installed-Size), its files take $kib KiB"

recommends=$(field Recommends)
for wanted in fonts-dejavu-core qt6-wayland; do
    printf '%s\n' "$recommends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$wanted" \
        || fail "Recommends lacks $wanted: $recommends"
done

dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$scratch/files"
sort >"$scratch/expected" <<'EOF'
./usr/games/wyrmholt
./usr/games/wyrmholt-desktop
./usr/share/applications/org.wyrmholt.CharacterGenerator.desktop
./usr/share/doc/wyrmholt/README.md
./usr/share/doc/wyrmholt/catalogues.md
./usr/share/doc/wyrmholt/changelog.gz
./usr/share/doc/wyrmholt/copyright
./usr/share/games/wyrmholt/equip.txt
./usr/share/games/wyrmholt/prof.txt
./usr/share/games/wyrmholt/weapon.txt
./usr/share/icons/hicolor/16x16/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/32x32/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/48x48/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/64x64/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/128x128/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/256x256/apps/org.wyrmholt.CharacterGenerator.png
./usr/share/icons/hicolor/scalable/apps/org.wyrmholt.CharacterGenerator.svg
./usr/share/man/man6/wyrmholt-desktop.6.gz
./usr/share/man/man6/wyrmholt.6.gz
./usr/share/metainfo/org.wyrmholt.CharacterGenerator.metainfo.xml
EOF
diff -u "$scratch/expected" "$scratch/files" >&2 || fail "the package holds other files than expected"

dpkg-deb -x "$deb" "$scratch/root"
for program in wyrmholt wyrmholt-desktop; do
    [ -x "$scratch/root/usr/games/$program" ] || fail "usr/games/$program is not executable"
done
# Each PNG icon is as large as the folder it is in says.
for icon in "$scratch"/root/usr/share/icons/hicolor/*x*/apps/*.png; do
    size=$(basename -- "$(dirname -- "$(dirname -- "$icon")")")
    file -b -- "$icon" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," \
        || fail "$icon is $(file -b -- "$icon")"
done

# As installed, the metainfo must find its desktop entry, and AppStream's
# pedantic checks find nothing but the capitals of the reverse-DNS id.
appstreamcli validate-tree --no-net --strict "$scratch/root" >&2 || fail "the installed metainfo does not validate"
metainfo="$scratch/root/usr/share/metainfo/org.wyrmholt.CharacterGenerator.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/pedantic" 2>&1 || true
issues=$(grep -E '^[EWIP]: ' "$scratch/pedantic" | grep -v ': cid-contains-uppercase-letter ' || true)
[ -z "$issues" ] || { cat "$scratch/pedantic" >&2; fail "pedantic issues in the metainfo: $issues"; }

# Every release of the changelog, with its date and each of its items.
awk -v metainfo="$metainfo" '
    function month(name) { return sprintf("%02d", index("JanFebMarAprMayJunJulAugSepOctNovDec", name) / 3 + 1) }
    function flush() {
        gsub(/&/, "\\&amp;", item); gsub(/</, "\\&lt;", item); gsub(/>/, "\\&gt;", item)
        if (item != "") print "          <li>" item "</li>"
        item = ""
    }
    /^[a-z0-9.+-]+ \(/ { version = substr($2, 2, length($2) - 2); next }
    /^  \* / { flush(); item = substr($0, 5); next }
    /^    / { sub(/^ +/, ""); item = item " " $0; next }
    /^ -- / {
        flush()
        split($0, parts, ", ")
        split(parts[2], date, " ")
        print "    <release version=\"" version "\" date=\"" date[3] "-" month(date[2]) "-" sprintf("%02d", date[1]) "\">"
    }
' "$changelog" >"$scratch/releases"
while IFS= read -r line; do
    grep -Fqx -- "$line" "$metainfo" || fail "the metainfo lacks this line of the changelog: $line"
done <"$scratch/releases"
[ "$(grep -c '<release ' "$metainfo")" -eq "$(grep -c '<release ' "$scratch/releases")" ] \
    || fail "the metainfo has other releases than the changelog"

# The program prints with Qt's print support, linked in as any Qt program
# that prints has it.
program="$scratch/root/usr/games/wyrmholt"
readelf -dW "$program" | grep -q 'NEEDED.*libQt6PrintSupport' || fail "the program does not link Qt's print support"

# An optimised build links the program with full RELRO and immediate binding
# and guards its stack.
case $build_type in
Release | RelWithDebInfo | MinSizeRel)
    readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
    readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "the program is not bound at once"
    readelf -sW --dyn-syms "$program" | grep -q __stack_chk_fail || fail "the program has no stack protector"
    ;;
esac

# Debian's own checks of a package; any error or warning fails.
lintian --fail-on error,warning "$deb" >&2 2>"$scratch/lintian.log" || { cat "$scratch/lintian.log" >&2; fail "lintian finds fault with the package"; }
