#!/usr/bin/env bash
# Builds the journey's packs from the compiled content: the shipped story and tasks as a build that
# keeps only the first chapter (build/journey-packs/store) and a content server folder offering
# every chapter (build/journey-packs/server). Each later chapter's story and task files (the story
# table's rows up to "MaxChapter") go in that chapter's own pack under their own paths, so the
# journey's game fetches them in the background, chapter by chapter, as the story reaches them.
# The "to be continued" part past "MaxChapter" stays in the build, since no download fetches it.
# Run from the repository root after the content and the pack builder.
set -euo pipefail
bin=build/release/bin
out=build/journey-packs
shipped=1
fail() {
  echo "journey packs: $*" >&2
  exit 1
}
rm -rf "$out"
mkdir -p "$out"

cp -al build/content "$out/content"
rm -rf "$out/content/.work" "$out/content/Sounds/.work"
# The build's last task section is the first chapter's last, the one the second chapter follows.
last_tasks=$(awk -F'|' -v shipped="$shipped" '$2 == shipped { for (i = 10; i >= 4; i -= 2) if ($i != "") { print $i; exit } }' \
  content/tables/story/LegendTaskInfo.txt)
[[ -n $last_tasks && -f build/content/$last_tasks ]] || fail "no task file for the last shipped chapter in the story table"
last_section=$(sed -n 's/^ *"sectionId": *\([0-9]*\),*$/\1/p' "build/content/$last_tasks" | head -n 1)
[[ $last_section =~ ^[0-9]+$ ]] || fail "$last_tasks names no section"
rm "$out/content/BuildInfo.txt"
sed -e "s/\"BuildInChapters\": *[0-9]*/\"BuildInChapters\": $shipped/" \
  -e "s/\"TriggerUpdateChapterId\": *[0-9]*/\"TriggerUpdateChapterId\": $((shipped + 1))/" \
  -e "s/\"BuildInTaskId\": *[0-9]*/\"BuildInTaskId\": $last_section/" build/content/BuildInfo.txt >"$out/content/BuildInfo.txt"
grep -q "\"BuildInChapters\": *$shipped," "$out/content/BuildInfo.txt" || fail "BuildInfo.txt kept its chapters"

# The chapter map: "CHAPTER PATH", a story part's file under Story/ and a task file as named.
max_chapter=$(sed -n 's/^.*|Story|MaxChapter|\([0-9]*\)$/\1/p' content/core/GlobalConfig.txt)
[[ $max_chapter =~ ^[0-9]+$ ]] || fail "no MaxChapter in content/core/GlobalConfig.txt"
awk -F'|' -v shipped="$shipped" -v last="$max_chapter" '
  /^#/ || $2 !~ /^[0-9]+$/ { next }
  $2 > shipped && $2 <= last {
    for (i = 3; i <= 9; i += 2) if ($i != "") print $2, "Story/" $i ".json"
    for (i = 4; i <= 10; i += 2) if ($i != "") print $2, $i
  }' content/tables/story/LegendTaskInfo.txt >"$out/chapters.txt"
[[ -s $out/chapters.txt ]] || fail "the story table gives no chapter past the shipped ones"
"$bin/packc" --content "$out/content" --store "$out/store" --server "$out/server" --version 1 \
  --shipped-chapters "$shipped" --chapter-map "$out/chapters.txt" >/dev/null
rm -rf "$out/content"
echo "journey packs: chapter $shipped shipped, $(wc -l <"$out/chapters.txt") files in chapters $((shipped + 1))-$max_chapter, in $out"
