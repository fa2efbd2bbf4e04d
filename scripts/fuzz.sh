#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each of them, in
# parallel, for a bounded time from the seed corpus kept in fuzz/corpus.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs found on the way go to build-fuzz/corpus, crash inputs to
# build-fuzz/artifacts; the tree's corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

./scripts/install-clang.sh

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZYB_FUZZ=ON >/dev/null
cmake --build build-fuzz -j8 --target "${targets[@]}"

mkdir -p build-fuzz/logs
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target" "fuzz/corpus/$target"
    (
        status=0
        "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=2048 -timeout=10 \
            -print_final_stats=1 -dict=fuzz/zyb.dict \
            -artifact_prefix="build-fuzz/artifacts/$target/" \
            "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
            >"build-fuzz/logs/$target.log" 2>&1 || status=$?
        echo "$status" >"build-fuzz/logs/$target.status"
    ) &
done
wait

failed=0
printf '%-22s %12s %8s  %s\n' target inputs kept result
for target in "${targets[@]}"; do
    log="build-fuzz/logs/$target.log"
    status=$(cat "build-fuzz/logs/$target.status")
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    corpus=$(ls "build-fuzz/corpus/$target" | wc -l)
    result="no crash in ${seconds} s"
    if [[ $status != 0 ]]; then
        result="FAILED (exit $status), see $log and build-fuzz/artifacts/$target/"
        failed=1
    fi
    printf '%-22s %12s %8s  %s\n' "$target" "${inputs:-?}" "$corpus" "$result"
done
exit $failed
