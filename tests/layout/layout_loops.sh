#!/usr/bin/env bash
# The layout check on small trees: layout_loops.sh CHECKLAYOUT.cmake
# A tree whose folders include each other only downwards passes. A tree with a loop fails,
# and the failure names each include that lies on the loop, with its file, and no other:
# not a folder that merely reaches the loop, not the tests, which stand outside the floors.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

put() { # put FILE LINE...: writes the lines into FILE under the tree
    mkdir -p "$(dirname "$work/tree/$1")"
    local f=$1
    shift
    printf '%s\n' "$@" >"$work/tree/$f"
}
run() {
    set +e
    cmake -DSOURCE_DIR="$work/tree" -P "$check" >"$work/out" 2>&1
    rc=$?
    set -e
}
fail() {
    echo "$1" >&2
    cat "$work/out" >&2
    exit 1
}

# Floors: top/ above mid/ above base/; the tests and the tools include anything.
put base/ground.h '#pragma once'
put mid/mid.h '#include "base/ground.h"'
put mid/sub/deep.cpp '  #  include "base/ground.h"'
put top/top.cpp '#include "mid/mid.h"' '#include "base/ground.h"' '#include <QWidget>'
put tests/mid/tst_mid.cpp '#include "top/top.h"'
put tools/tool.cpp '#include "mid/mid.h"'
put top/top.h '#include "tests/mid/helper.h"'
run
[[ $rc == 0 ]] || fail "a tree without loops was refused"

# A loop mid/ -> loop/ -> other/ -> mid/, reached from top/; the ground includes a folder.
put mid/sub/deep.cpp '#include "loop/loop.h"'
put loop/loop.h '#include "other/other.h"' '#include "base/ground.h"'
put other/other.cpp '#include "mid/mid.h"'
put leaf/leaf.h '#pragma once'
put base/ground.cpp '#include "leaf/leaf.h"'
run
[[ $rc != 0 ]] || fail "a tree with a loop passed"
for line in \
    'base/ground.cpp: the ground includes another folder: #include "leaf/leaf.h"' \
    'loop/ includes other/, which reaches loop/ again: loop/loop.h -> other/other.h' \
    'mid/ includes loop/, which reaches mid/ again: mid/sub/deep.cpp -> loop/loop.h' \
    'other/ includes mid/, which reaches other/ again: other/other.cpp -> mid/mid.h'; do
    grep -qxF "    $line" "$work/out" || fail "not reported: $line"
done
[[ $(grep -c 'which reaches' "$work/out") == 3 ]] || fail "edges off the loop were reported"
echo "layout check: loops found, clean trees passed"
