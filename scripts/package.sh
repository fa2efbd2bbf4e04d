#!/usr/bin/env bash
# Builds the Debian package of the tool, the demo and the simulator in
# build/, shows its dependencies and contents, and checks that apt can
# install it on this computer.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the programs link.
./scripts/install-deps.sh dpkg-dev file
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
rm -f zyb-configurator_*.deb
cpack -G DEB
package=$(echo zyb-configurator_*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
apt-get install --simulate "./$package" >/dev/null
echo
echo "build/$package is ready; install it with: sudo apt install ./build/$package"
