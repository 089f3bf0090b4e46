#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer under ASan and UBSan, and runs one
# target or all of them (in parallel) for a bounded time with leak detection on.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]      (defaults: all, 30)
#
# Environment: ZUPO_FUZZ_BUILD (build folder, default build-fuzz), ZUPO_FUZZ_JOBS (targets run at
# once and build jobs, default the number of cores). New corpus entries are kept in the build
# folder; a crash input lands in BUILD/artifacts/TARGET/ and fails the run. Minimise one with
#   BUILD/obj/fuzz_TARGET -minimize_crash=1 -runs=100000 INPUT
# and keep it under fuzz/regressions/TARGET/, where the normal test suite replays it.
set -euo pipefail

# The whole script is one function, read before it runs: editing the file cannot disturb a run.
main() {
  cd "$(dirname "$0")/.."
  root=$(pwd)
  target=${1:-all}
  seconds=${2:-30}
  build=${ZUPO_FUZZ_BUILD:-build-fuzz}
  case "$build" in /*) ;; *) build="$root/$build" ;; esac
  jobs=${ZUPO_FUZZ_JOBS:-$(nproc)}
  # libFuzzer takes 0 for no limit, which a bounded run must never get.
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: SECONDS must be a positive number" >&2; exit 2; }

  # clang's -fexec-charset takes only UTF-8: the sources are handed to it converted to
  # ISO-8859-15, so that the literals carry the system's bytes. Only changed files are converted.
  src="$build/src"
  mkdir -p "$src"
  # The source folders of tools/layers.txt, and what the fuzz build takes from tools/ and tests/.
  mapfile -t listed < <(awk '{ sub(/(^|[ \t])#.*/, "") } NF && $1 != "layer" && $1 != "pack" { print $1 }' tools/layers.txt)
  for folder in "${listed[@]}"; do
    [ -d "$folder" ] || { echo "fuzz.sh: the source folder $folder of tools/layers.txt is missing" >&2; exit 1; }
    mkdir -p "$src/$folder"
  done
  {
    find "${listed[@]}" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0
    find tools/pack tests/support tests/generated/zupo_50_2012 tests/rules/checks \
         -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  } | sort -z > "$build/sources.lst"
  while IFS= read -r -d '' file; do
    out="$src/$file"
    if [ ! -e "$out" ] || [ "$file" -nt "$out" ]; then
      mkdir -p "$(dirname "$out")"
      iconv -f UTF-8 -t ISO-8859-15 "$file" > "$out.tmp"
      mv "$out.tmp" "$out"
    fi
  done < "$build/sources.lst"
  # Converted copies of files that are gone would still be compiled.
  (cd "$src" && find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0) |
    while IFS= read -r -d '' file; do
      [ -e "${file#./}" ] || rm -f "$src/$file"
    done
  # The fuzz build's own project file and the other files it reads, as they stand (the resources
  # are ISO-8859-15 already); seeds, dictionaries and regressions are read in place.
  for file in fuzz/CMakeLists.txt cmake/ZupoPack.cmake cmake/ZupoLayers.cmake tools/layers.txt \
              ust/zupo_ust_2012.map platform/host/zupo-host.dynlist resources/*; do
    mkdir -p "$(dirname "$src/$file")"
    cmp -s "$file" "$src/$file" || cp -f "$file" "$src/$file"
  done

  cmake -S "$src/fuzz" -B "$build/obj" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZUPO_FUZZ_SOURCE="$src" > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }

  all_targets=()
  for f in fuzz/*.cpp fuzz/plugin/*.cpp; do
    name=$(sed -n 's/^ZUPO_FUZZ_TARGET(\([a-z_]*\)).*/\1/p' "$f")
    [ -n "$name" ] && all_targets+=("$name")
  done
  if [ "$target" = all ]; then
    targets=("${all_targets[@]}")
  else
    [[ " ${all_targets[*]} " == *" $target "* ]] || { echo "fuzz.sh: no target '$target' (${all_targets[*]})" >&2; exit 2; }
    targets=("$target")
  fi
  cmake --build "$build/obj" -j "$jobs" --target "${targets[@]/#/fuzz_}"

  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

  run_target() {
    local name=$1
    local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    local args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=8192
                -print_final_stats=1 -artifact_prefix="$artifacts/")
    [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="fuzz/dict/$name.dict")
    local inputs=("$corpus" "fuzz/corpus/$name")
    [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
    "$build/obj/fuzz_$name" "${args[@]}" "${inputs[@]}" > "$build/$name.log" 2>&1
  }

  pids=()
  names=()
  failed=()
  for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_target "$name" &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      stats=$(grep -aE '^stat::(number_of_executed_units|new_units_added)' "$build/${names[$i]}.log" | tr -s ' \n' ' ')
      cov=$(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "$build/${names[$i]}.log" | tail -1)
      echo "fuzz ${names[$i]}: ok, ${cov:-no coverage line}, ${stats}"
    else
      failed+=("${names[$i]}")
      echo "fuzz ${names[$i]}: FAILED, log $build/${names[$i]}.log:"
      grep -aE 'ERROR|SUMMARY|what\(\)|runtime error|Test unit written' "$build/${names[$i]}.log" | head -n 20
    fi
  done
  [ ${#failed[@]} -eq 0 ] || { echo "fuzz.sh: findings in ${failed[*]}" >&2; exit 1; }
}

main "$@"
