#!/bin/bash
# The library installed as C libraries are, used as a program would from another folder: the
# README's C and C++ examples built against the installed files with pkg-config and with
# find_package(PinyinLookup), linked shared and static, run, and their output compared with
# what the README says they print. Run from the source tree after the linux build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$root/build/linux" --prefix "$prefix/usr" >/dev/null
pc=$(find "$prefix/usr" -name pinyin-lookup.pc)
libdir=$(dirname "$(dirname "$pc")")
export PKG_CONFIG_PATH=$(dirname "$pc")
work=$prefix/work
mkdir "$work" && cd "$work"
python3 "$root/tests/readme_examples.py" "$root/README.md" "$work"

# check NAME PROGRAM EXPECTED: runs PROGRAM (with the installed library on the loader's
# path) and compares what it prints.
check() {
  if LD_LIBRARY_PATH=$libdir "$2" > "$1.out" 2>&1 && cmp -s "$1.out" "$3"; then
    ok "$1"
  else
    fail "$1: printed $(head -c 300 "$1.out")"
  fi
}
# links_shared PROGRAM: whether it loads libpinyin-lookup.so.0.
links_shared() { readelf -d "$1" | grep -q 'NEEDED.*libpinyin-lookup\.so\.0'; }

# pkg-config: the C example shared and static, the C++ example shared.
cc -std=c99 -Wall -Wextra -Werror example.c $(pkg-config --cflags --libs pinyin-lookup) -o c-shared
check "C example, pkg-config, shared" ./c-shared example.c.expected
links_shared c-shared && ok "  it loads libpinyin-lookup.so.0" || fail "  it does not load the shared library"
cc -std=c99 -Wall -Wextra -Werror example.c $(pkg-config --cflags pinyin-lookup) \
  -Wl,-Bstatic $(pkg-config --static --libs pinyin-lookup) -Wl,-Bdynamic -o c-static
check "C example, pkg-config, static" ./c-static example.c.expected
links_shared c-static && fail "  the static build loads the shared library" || ok "  it needs no libpinyin-lookup.so"
c++ -std=c++17 -Wall -Wextra -Werror example.cpp $(pkg-config --cflags --libs pinyin-lookup) -o cpp-shared
check "C++ example, pkg-config, shared" ./cpp-shared example.cpp.expected

# find_package: a project in C alone (the static library names the C++ runtime it needs)
# and one in C++.
mkdir c-project cpp-project
cp example.c c-project/ && cp example.cpp cpp-project/
cat > c-project/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(examples C)
find_package(PinyinLookup 0.1 REQUIRED)
add_executable(c-shared example.c)
target_link_libraries(c-shared PRIVATE PinyinLookup::pinyin_lookup)
add_executable(c-static example.c)
target_link_libraries(c-static PRIVATE PinyinLookup::pinyin_lookup_static)
CMAKE
cat > cpp-project/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(examples CXX)
find_package(PinyinLookup 0.1 REQUIRED)
add_executable(cpp-shared example.cpp)
target_link_libraries(cpp-shared PRIVATE PinyinLookup::pinyin_lookup)
add_executable(cpp-static example.cpp)
target_link_libraries(cpp-static PRIVATE PinyinLookup::pinyin_lookup_static)
CMAKE
for project in c-project cpp-project; do
  if cmake -S $project -B $project/build -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null 2>cmake.err &&
     cmake --build $project/build >/dev/null 2>>cmake.err; then
    ok "find_package(PinyinLookup) in the $project: configured and built"
  else
    fail "find_package(PinyinLookup) in the $project: $(tail -5 cmake.err)"
  fi
done
check "C example, find_package, shared" c-project/build/c-shared example.c.expected
check "C example, find_package, static" c-project/build/c-static example.c.expected
links_shared c-project/build/c-static && fail "  the static build loads the shared library" || ok "  it needs no libpinyin-lookup.so"
check "C++ example, find_package, shared" cpp-project/build/cpp-shared example.cpp.expected
check "C++ example, find_package, static" cpp-project/build/cpp-static example.cpp.expected

[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "All library install checks passed."
