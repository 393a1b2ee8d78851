#!/usr/bin/env bash
# The installed program and its Debian package: `cmake --install` into a temporary
# prefix puts the executable, a valid menu entry, the icon in every theme size and valid
# AppStream data in place; `cpack -G DEB` builds wendrel_<version>_<arch>.deb whose
# control data names its run-time dependencies and whose files are the installed ones.
# Usage: install_and_deb.sh <build folder>
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
share=$tmp/usr/share
[ -x "$tmp/usr/bin/wendrel" ] || fail "no executable in bin/"
desktop-file-validate "$share/applications/wendrel.desktop" || fail "menu entry not valid"
grep -q '^Exec=wendrel$' "$share/applications/wendrel.desktop" || fail "menu entry does not start wendrel"
grep -q '^Icon=wendrel$' "$share/applications/wendrel.desktop" || fail "menu entry names another icon"
grep -q '^Categories=Education;Languages;$' "$share/applications/wendrel.desktop" || fail "categories"
grep -q '^Comment\[de\]=' "$share/applications/wendrel.desktop" || fail "no German comment"
appstreamcli validate --no-net "$share/metainfo/org.example.wendrel.metainfo.xml" || fail "AppStream data not valid"
[ -f "$share/icons/hicolor/scalable/apps/wendrel.svg" ] || fail "no scalable icon"
for s in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${s}x${s}/apps/wendrel.png
    [ -f "$png" ] || fail "no ${s}px icon"
    file "$png" | grep -q "PNG image data, $s x $s" || fail "${s}px icon has another size"
done

(cd "$build" && cpack -G DEB -B "$tmp/deb" >/dev/null) || fail "cpack failed"
version=$(grep -m1 '^CMAKE_PROJECT_VERSION:' "$build/CMakeCache.txt" | cut -d= -f2)
deb=$tmp/deb/wendrel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $(basename "$deb") (have: $(ls "$tmp/deb"))"
info=$(dpkg-deb -I "$deb")
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libsodium23 libexpat1 fonts-liberation qt6-translations-l10n \
    libqt6texttospeech6; do
    grep -q "^ Depends:.*\b$dep\b" <<<"$info" || fail "package does not depend on $dep"
done
for rec in qt6-speech-speechd-plugin speech-dispatcher espeak-ng; do
    grep -q "^ Recommends:.*\b$rec\b" <<<"$info" || fail "package does not recommend $rec"
done
grep -q '^ Package: wendrel$' <<<"$info" || fail "package name"
# The long description is one paragraph: a single line after the summary, which apt
# wraps, and no verbatim (double-blank) lines.
description=$(dpkg-deb -f "$deb" Description | tail -n +2)
[ "$(grep -c . <<<"$description")" -eq 1 ] || fail "long description is not one paragraph: $description"
if grep -q '^  ' <<<"$description"; then fail "long description has verbatim lines"; fi

files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/wendrel ./usr/share/applications/wendrel.desktop \
         ./usr/share/metainfo/org.example.wendrel.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/wendrel.svg ./usr/share/icons/hicolor/48x48/apps/wendrel.png; do
    grep -q " $f\$" <<<"$files" || fail "package lacks $f"
done
# The pictures and built-in lessons are resources inside the executable: nothing else.
[ "$(grep -c "^-" <<<"$files")" -eq 12 ] || fail "unexpected files in the package: $files"
echo "1 passed, 0 failed"
