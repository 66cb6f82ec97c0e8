#!/bin/sh
# Installs the build into a temporary DESTDIR and compares the tree with the expected list;
# then checks the desktop entries and the file types as the desktop's own tools read them.
#   install_tree_test.sh BUILD_DIR EXPECTED_LIST
set -e
build="$1"
expected="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
(cd "$root" && find . -type f | sed 's|^\./|/|' | LC_ALL=C sort) > "$root.list"
if ! diff -u "$expected" "$root.list"; then
  rm -f "$root.list"
  echo "the installed tree differs from $expected" >&2
  exit 1
fi
rm -f "$root.list"
for entry in "$root"/usr/share/applications/*.desktop; do
  if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entry"; fi
  grep -q '^Exec=[a-z]* %f$' "$entry"
done
if command -v xmllint > /dev/null; then
  xmllint --noout "$root/usr/share/mime/packages/quorvel.xml"
fi
# The file types as the desktop reads them: a database made from the package's file alone.
if command -v update-mime-database > /dev/null; then
  update-mime-database "$root/usr/share/mime"
  grep -q '^application/x-trellith-diagram' "$root/usr/share/mime/types"
fi
for page in trellith parvane; do
  [ "$(head -c 4 "$root/usr/share/quorvel/$( [ $page = trellith ] && echo Trellith || echo parvane).pdf")" = "%PDF" ]
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH"
done
echo "installed tree as expected"
