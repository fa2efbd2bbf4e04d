#!/usr/bin/env bash
# Builds the Debian package of the tool, the demo and the simulator in
# build/ (JOBS build jobs at once, default: every core), shows its control
# data and contents, and checks them: the files and control fields stated in
# the README, stripped programs (the build keeps their debug information),
# no lintian error, and that apt can install it on this computer.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the programs link;
# lintian checks the package against Debian's policy.
./scripts/install-deps.sh dpkg-dev file lintian
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}"
cd build
rm -f zyb-configurator_*.deb
cpack -G DEB
package=$(echo zyb-configurator_*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"

problems=()
problem() { problems+=("$1"); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)
field() { dpkg-deb --field "$package" "$1"; }
[[ $(field Package) == zyb-configurator ]] || problem "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || problem "Version is $(field Version), not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    problem "Architecture is $(field Architecture)"
[[ $(field Section) == electronics ]] || problem "Section is $(field Section)"
[[ $(field Maintainer) =~ ^[^\<\>@]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] ||
    problem "Maintainer has no name and address: $(field Maintainer)"
for needed in qt6-qpa-plugins libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6; do
    [[ ", $(field Depends), " == *", $needed"[\ ,]* ]] || problem "Depends lacks $needed"
done
[[ $(field Recommends) == qt6-translations-l10n ]] ||
    problem "Recommends is '$(field Recommends)', not qt6-translations-l10n"

expected=(
    usr/bin/zyb-configurator usr/bin/zyb-configurator-demo usr/bin/zyb-sim usr/bin/zyb-provision
    usr/share/applications/zyb-configurator.desktop
    usr/share/applications/zyb-configurator-demo.desktop
    usr/share/doc/zyb-configurator/changelog.gz usr/share/doc/zyb-configurator/copyright
    usr/share/icons/hicolor/scalable/apps/zyb-configurator.svg
    usr/share/man/man1/zyb-configurator.1.gz usr/share/man/man1/zyb-configurator-demo.1.gz
    usr/share/man/man1/zyb-sim.1.gz usr/share/man/man1/zyb-provision.1.gz
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zyb-configurator.png")
done
contents=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $contents == "$wanted" ]] ||
    problem "the files differ from those stated:"$'\n'"$(diff <(echo "$wanted") <(echo "$contents") || true)"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$package" "$unpacked"
for program in zyb-configurator zyb-configurator-demo zyb-sim zyb-provision; do
    built=$(find . \( -path ./_CPack_Packages -o -path ./tests/install-prefix \) -prune -o \
        -name "$program" -type f -executable -print | head -1)
    if readelf --section-headers "$unpacked/usr/bin/$program" | grep -qE '\.(symtab|debug_[a-z]+)\b'; then
        problem "usr/bin/$program is not stripped"
    fi
    readelf --section-headers "$built" | grep -q '\.debug_info' ||
        problem "the build's $built has lost its debug information"
done

lintian_report=$(lintian --fail-on none --display-info "$package" 2>&1 | grep -v '^running with root privileges' || true)
echo
echo "lintian:"
echo "${lintian_report:-  (nothing to report)}"
grep -q '^E: ' <<<"$lintian_report" && problem "lintian reports errors"

apt-get install --simulate "./$package" >/dev/null

if ((${#problems[@]})); then
    echo
    printf 'The package is not as stated: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo
echo "build/$package is ready; install it with: sudo apt install ./build/$package"
