#!/usr/bin/env bash
# Installs clang with its sanitizer and fuzzer runtimes and its linker lld
# when they are missing: the sanitizer suite and the fuzzers build with it.
# Debian 12 packs the runtimes apart from the compiler (libclang-rt-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh clang lld
if ! echo 'int main() {}' | clang++ -fsanitize=address,undefined -x c++ - -o /dev/null 2>/dev/null; then
    ./scripts/install-deps.sh libclang-rt-dev
fi
