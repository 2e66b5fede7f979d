#!/usr/bin/env bash
# What a release ships besides the program, held to the program itself.
#   options: the manual page lists the same options, values and help lines as
#            --help, in the same order, and man renders it without a warning.
#   version: --version, the manual page, the AppStream release and the
#            changelog all name the project's version.
# Usage: release_test.sh options|version GAME PACKAGING_BUILD_DIR VERSION
set -u
how=$1 game=$2 built=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
page=$built/brinmoor.6.gz
[ -f "$page" ] || fail "no manual page at $page"

case "$how" in
options)
  # "  --data DIR  read ..." -> "--data DIR|read ..."
  from_help=$("$game" --help | sed -n -E 's/^  (--[a-z-]+( [A-Z]+)?)  +(.*)$/\1|\3/p')
  [ -n "$from_help" ] || fail "--help lists no options"
  # ".TP" / ".B \-\-mute" or ".BI \-\-data \" DIR\"" / the help line, in the OPTIONS section.
  from_page=$(zcat "$page" | awk '
    /^\.SH / { inside = ($2 == "OPTIONS"); next }
    !inside { next }
    /^\.TP$/ { state = 1; next }
    state == 1 { sub(/^\.BI? /, ""); gsub(/"/, ""); gsub(/ +/, " "); name = $0; state = 2; next }
    state == 2 { print name "|" $0; state = 0 }' |
    sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/|\\&/|/')
  if [ "$from_help" != "$from_page" ]; then
    diff <(echo "$from_help") <(echo "$from_page")
    fail "the manual page and --help list different options (< --help, > manual page)"
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about the page: $warnings"
  else
    echo "note: man is not installed, the page's rendering is not checked"
  fi
  echo "ok: the manual page and --help list the same $(echo "$from_help" | wc -l) options"
  ;;
version)
  metainfo=$built/io.github.brinmoor.brinmoor.metainfo.xml
  [ -f "$metainfo" ] || fail "no $metainfo"
  while IFS='|' read -r what shown; do
    [ "$shown" = "$version" ] || fail "$what shows '$shown', not the project's $version"
  done <<EOT
--version|$("$game" --version | sed -n 's/^brinmoor //p')
the manual page's title|$(zcat "$page" | sed -n -E 's/^\.TH .*"Brinmoor ([^"]*)".*/\1/p')
the AppStream release|$(sed -n -E 's/.*<release version="([^"]*)".*/\1/p' "$metainfo")
the changelog's latest entry|$(zcat "$built/changelog.gz" | sed -n -E '1s/^brinmoor \(([^)]*)\).*/\1/p')
EOT
  echo "ok: every place shows version $version"
  ;;
*) fail "unknown check: $how" ;;
esac
