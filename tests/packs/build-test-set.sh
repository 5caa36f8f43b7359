#!/usr/bin/env bash
# Builds the content-update test set from the compiled content: a test build of four chapters
# that ships only the first (build/test-packs/store), whose first task file is marked to be
# continued, and a content server folder holding version 1 and a version 2 with one changed
# table row, one changed text, that task file as shipped and every chapter pack
# (build/test-packs/server). Run from the repository root after the content and the pack builder.
set -euo pipefail
bin=build/release/bin
out=build/test-packs
here=tests/packs
rm -rf "$out"
mkdir -p "$out"

# Version 1: the shipped content with four fixture chapters, one of them in the build, whose
# last task section is the first task file's.
cp -al build/content "$out/v1"
rm -rf "$out/v1/.work" "$out/v1/Sounds/.work"
cp -r "$here/chapters" "$out/v1/Chapters"
rm "$out/v1/BuildInfo.txt"
sed -e 's/"BuildInChapters":[0-9]*/"BuildInChapters":1/' -e 's/"TriggerUpdateChapterId":[0-9]*/"TriggerUpdateChapterId":2/' \
  -e 's/"BuildInTaskId":[0-9]*/"BuildInTaskId":1/' build/content/BuildInfo.txt > "$out/v1/BuildInfo.txt"
rm "$out/v1/DataTables/GlobalConfig.csv"
sed -e 's/|MaxChapter|[0-9]*/|MaxChapter|4/' build/content/DataTables/GlobalConfig.csv > "$out/v1/DataTables/GlobalConfig.csv"
# The first chapter's task file is the last of version 1, marked to be continued: its tasks ask
# for the next chapter's download. Version 2 has it as shipped.
first_tasks=Change/Task/Chapter1.json
rm "$out/v1/$first_tasks"
sed -e '0,/"sectionId"/s/"sectionId"/"isToBeContinue": true,\n  "sectionId"/' "build/content/$first_tasks" > "$out/v1/$first_tasks"
"$bin/packc" --content "$out/v1" --store "$out/store" --server "$out/server" --version 1 --shipped-chapters 1 >/dev/null

# Version 2: one table row and one text changed, and the first chapter's tasks go on.
cp -al "$out/v1" "$out/v2"
rm "$out/v2/$first_tasks"
cp "build/content/$first_tasks" "$out/v2/$first_tasks"
mkdir -p "$out/tables-src" "$out/tables"
cp -r content/tables/. "$out/tables-src/"
# The level-2 ballet flat sells for 5 coins instead of 2, which the board's item bar shows.
sed -i 's/^Ballet Flat|600202|3|0|e600202|2|10|2|/Ballet Flat|600202|3|0|e600202|2|10|5|/' \
  "$out/tables-src/merge/MergeCell.txt"
grep -q '^Ballet Flat|600202|3|0|e600202|2|10|5|' "$out/tables-src/merge/MergeCell.txt"
"$bin/tablec" "$out/tables-src" "$out/tables" >/dev/null
rm "$out/v2/DataTables/MergeCell.bytes"
cp "$out/tables/MergeCell.bytes" "$out/v2/DataTables/MergeCell.bytes"
for language in English Spanish; do
  file="$out/v2/Localization/uiText_$language.csv"
  rm "$file"
  sed -e 's/^7911|Boutique$/7911|Boutique Deluxe/' -e 's/^7911|Tienda$/7911|Tienda de lujo/' \
    "$out/v1/Localization/uiText_$language.csv" > "$file"
done
"$bin/packc" --content "$out/v2" --server "$out/server" --version 2 >/dev/null
rm -rf "$out/tables-src" "$out/tables"
echo "test packs: versions 1 and 2 in $out"
