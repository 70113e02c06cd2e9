#!/bin/sh
# Makes the Debian package from the build and checks its control fields, that
# it holds exactly the files an installation needs, its metainfo as installed,
# and that lintian finds no error or warning in it.
#   package.sh CPACK BUILD_DIR VERSION BUILD_TYPE
set -eu

cpack=$1
build=$2
version=$3
build_type=$4

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" \
    || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$scratch/wyrmholt_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = wyrmholt ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for needed in fonts-liberation xdg-user-dirs libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$needed" \
        || fail "Depends lacks $needed: $depends"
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
# As installed, the metainfo must find its desktop entry.
appstreamcli validate-tree --no-net --strict "$scratch/root" >&2 || fail "the installed metainfo does not validate"

# An optimised build links the program with full RELRO and immediate binding
# and guards its stack.
case $build_type in
Release | RelWithDebInfo | MinSizeRel)
    program="$scratch/root/usr/games/wyrmholt"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
    readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "the program is not bound at once"
    readelf -sW --dyn-syms "$program" | grep -q __stack_chk_fail || fail "the program has no stack protector"
    ;;
esac

# Debian's own checks of a package; any error or warning fails.
lintian --fail-on error,warning "$deb" >&2 2>"$scratch/lintian.log" || { cat "$scratch/lintian.log" >&2; fail "lintian finds fault with the package"; }
