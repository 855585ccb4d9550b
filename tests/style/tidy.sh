#!/usr/bin/env bash
# clang-tidy's checks (.clang-tidy) on every source file of the program that
# this build compiles, two at a time.
set -euo pipefail
source_dir=$1 build_dir=$2
cd "$source_dir"
files=()
for file in rules/*.cpp window/*.cpp; do
    grep -qF "\"file\": \"$source_dir/$file\"" "$build_dir/compile_commands.json" && files+=("$source_dir/$file")
done
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p "$build_dir"
echo "${#files[@]} files checked"
