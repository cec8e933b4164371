#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds.
set -euo pipefail
build=$1 version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$out/tavella_${version}_amd64.deb
contents=$(dpkg-deb -c "$deb")
info=$(dpkg-deb -I "$deb")
fail=0
for path in ./opt/tavella/bin/Tavella ./opt/tavella/lib/libPelvar.so ./opt/tavella/update/updater \
    ./opt/tavella/share/tavella/lang/lang.en_US.xml ./opt/tavella/share/tavella/lang/lang.zh_CN.xml \
    ./usr/share/applications/tavella.desktop ./usr/share/icons/hicolor/scalable/apps/tavella.svg \
    ./usr/lib/udev/rules.d/60-tavella-instrument.rules; do
    grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; fail=1; }
done
for dependency in libqt6widgets6 libcurl4 libquazip1-qt6 udev; do
    grep -q "^ Depends:.*$dependency" <<<"$info" || { echo "not declared: $dependency"; fail=1; }
done
grep -q "^ Package: tavella$" <<<"$info" || { echo "wrong package name"; fail=1; }
if ((fail)); then echo "$info"; echo "$contents"; fi
exit $fail
