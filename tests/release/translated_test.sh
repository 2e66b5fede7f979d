#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as the build leaves them:
# every catalogue's words merged in (msgfmt --desktop, msgfmt --xml), and
# both still valid for the tools a desktop and a software centre use.
# Usage: translated_test.sh PACKAGING-BUILD-DIR LANG...
set -euo pipefail
built=$1
shift
desktop=$built/io.github.brinmoor.brinmoor.desktop
metainfo=$built/io.github.brinmoor.brinmoor.metainfo.xml
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$desktop" ] || fail "no $desktop"
[ -f "$metainfo" ] || fail "no $metainfo"

for lang in "$@"; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=." "$desktop" || fail "the desktop entry has no $key[$lang]"
  done
  for element in summary p keyword developer_name; do
    grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || fail "the metadata has no <$element xml:lang=\"$lang\">"
  done
done
# Proper names stay, and no line is left in English under another language.
grep -q '^Name=Brinmoor$' "$desktop" || fail "the desktop entry's Name changed"
if grep -E '^(GenericName|Comment)\[[a-z_]+\]=(Arcade Game|Guide a falling)' "$desktop"; then
  fail "a translated key still holds the English words"
fi

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
echo "desktop entry and metadata in $*: both valid"
