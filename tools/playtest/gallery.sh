#!/usr/bin/env bash
# The gallery: every script of tests/gallery/ (or those named) played in English and Spanish on
# the short (9:16) and tall (9:21) screen, each shot looked at by machine (playtest --look).
# The pictures go to build/gallery/<Lang>-<9x16|9x21>/, the contact sheet to
# build/gallery/index.html: each shot's form id, script and pictures, the machine's findings,
# and every "UIForm" row that no shot shows (with the reason from tests/gallery/unreached.txt).
# Exits non-zero when a run failed or a shot has a finding; prints "gallery: N shots, N findings".
#   tools/playtest/gallery.sh [SCRIPT...]
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

out=build/gallery
bin=build/release/bin
shapes=("English 9:16" "English 9:21" "Spanish 9:16" "Spanish 9:21")

scripts=() whole=$(( $# == 0 ))
for arg in "$@"; do
  if [[ -f $arg ]]; then scripts+=("$arg"); else scripts+=("tests/gallery/$arg.play"); fi
done
if [[ ${#scripts[@]} -eq 0 ]]; then
  shopt -s nullglob
  scripts=(tests/gallery/*.play)
  shopt -u nullglob
fi
if [[ ${#scripts[@]} -eq 0 ]]; then
  echo "gallery: no scripts in tests/gallery" >&2
  exit 1
fi
if [[ ! -x $bin/playtest ]]; then
  echo "gallery: $bin/playtest was not built" >&2
  exit 1
fi

# The folder of a language and shape: English-9x16.
shape_dir() { echo "$1-${2/:/x}"; }

rm -rf "$out"
mkdir -p "$out/runs"
gallery_one() {
  local lang=$1 aspect=$2 script=$3 name dir
  name=$(basename "$script" .play)
  dir=build/gallery/runs/$lang-${aspect/:/x}/$name
  if timeout 600 build/release/bin/playtest --look --lang "$lang" --aspect "$aspect" --out "$dir" "$script" >"$dir.log" 2>&1; then
    echo "pass $lang-${aspect/:/x}/$name"
  else
    echo "fail $lang-${aspect/:/x}/$name"
  fi
}
export -f gallery_one

for shape in "${shapes[@]}"; do
  read -r lang aspect <<<"$shape"
  mkdir -p "$out/runs/$(shape_dir "$lang" "$aspect")" "$out/$(shape_dir "$lang" "$aspect")"
done

failed_runs=()
while read -r verdict run; do
  echo "  $verdict $run"
  [[ $verdict == pass ]] || failed_runs+=("$run")
done < <(for shape in "${shapes[@]}"; do
  for script in "${scripts[@]}"; do echo "$shape $script"; done
done | xargs -P "${BRINDLE_JOBS:-$(nproc)}" -L 1 bash -c 'gallery_one "$@"' _)

for run in "${failed_runs[@]}"; do
  echo "--- $run (build/gallery/runs/$run.log)"
  tail -n 15 "build/gallery/runs/$run.log"
done

# Gather the shots: SHOT -> script, and each shape's picture and findings beside it.
declare -A script_of
shots=() findings=0 clashes=()
for shape in "${shapes[@]}"; do
  read -r lang aspect <<<"$shape"
  dir=$(shape_dir "$lang" "$aspect")
  for script in "${scripts[@]}"; do
    name=$(basename "$script" .play)
    run=$out/runs/$dir/$name
    [[ -d $run ]] || continue
    for png in "$run"/*.png; do
      [[ -f $png ]] || continue
      shot=$(basename "$png" .png)
      [[ -f $run/$shot.look ]] || continue   # a picture the script took outside the gallery's look
      if [[ -n ${script_of[$shot]:-} && ${script_of[$shot]} != "$name" ]]; then
        clashes+=("$shot ($name and ${script_of[$shot]})")
        continue
      fi
      [[ -z ${script_of[$shot]:-} ]] && shots+=("$shot")
      script_of[$shot]=$name
      cp "$png" "$out/$dir/$shot.png"
      cp "$run/$shot.look" "$out/$dir/$shot.look"
      findings=$((findings + $(grep -c . "$run/$shot.look")))
    done
  done
done
mapfile -t shots < <(printf '%s\n' "${shots[@]}" | sort -V)

html_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

# The forms a player can open: every "UIForm" row of the shipped content.
forms=$(grep -hv '^#' content/tables/*/UIForm.txt | awk -F'|' 'NF >= 3 && $2 ~ /^[0-9]+$/ { print $2 "|" $3 "|" $1 }' | sort -n -u -t'|' -k1,1)
unshot=() unreasoned=()
# The forms the shots show, by the id their names begin with (a lookup, not a pipe into
# `grep -q`, whose early exit would fail the pipe under pipefail and drop a shot form).
declare -A shot_forms
for shot in "${shots[@]}"; do [[ ${shot%%-*} =~ ^[0-9]+$ ]] && shot_forms[${shot%%-*}]=1; done
{
  cat <<'EOF'
<!doctype html>
<html><head><meta charset="utf-8"><title>Brindle gallery</title>
<style>
body { font-family: Nunito, sans-serif; background: #FFF6EC; color: #4A2545; margin: 24px; }
h1 { color: #F25C93; } table { border-collapse: collapse; }
td, th { border-bottom: 1px solid #FFD9E4; padding: 8px; vertical-align: top; text-align: left; }
img { width: 150px; border: 1px solid #4A2545; } .tall img { width: 130px; }
.finding { color: #FF6B5E; font-size: 12px; max-width: 150px; word-break: break-word; }
.clean { color: #3CC9A0; font-size: 12px; }
</style></head><body>
<h1>Brindle gallery</h1>
EOF
  echo "<p>${#shots[@]} shots, $findings findings, ${#failed_runs[@]} failed runs.</p>"
  echo "<table><tr><th>shot</th><th>form</th><th>script</th>"
  for shape in "${shapes[@]}"; do echo "<th>$shape</th>"; done
  echo "</tr>"
  for shot in "${shots[@]}"; do
    form=${shot%%-*}
    [[ $form =~ ^[0-9]+$ ]] || form=""
    echo "<tr><td>$shot</td><td>$form</td><td>tests/gallery/${script_of[$shot]}.play</td>"
    for shape in "${shapes[@]}"; do
      read -r lang aspect <<<"$shape"
      dir=$(shape_dir "$lang" "$aspect")
      if [[ -f $out/$dir/$shot.png ]]; then
        echo "<td><a href=\"$dir/$shot.png\"><img src=\"$dir/$shot.png\" alt=\"$shot\"></a>"
        if [[ -s $out/$dir/$shot.look ]]; then
          html_escape <"$out/$dir/$shot.look" | sed 's/^/<div class="finding">/; s/$/<\/div>/'
        else
          echo '<div class="clean">no findings</div>'
        fi
        echo "</td>"
      else
        echo "<td>not shot</td>"
      fi
    done
    echo "</tr>"
  done
  echo "</table><h2>Forms no shot shows</h2><table><tr><th>form</th><th>template</th><th>why</th></tr>"
  while IFS='|' read -r id asset remark; do
    [[ -n $id ]] || continue
    [[ -n ${shot_forms[$id]:-} ]] && continue
    reason=$(grep -E "^$id[[:space:]]" tests/gallery/unreached.txt 2>/dev/null | cut -d' ' -f2- | html_escape)
    unshot+=("$id")
    [[ -n $reason ]] || unreasoned+=("$id")
    echo "<tr><td>$id</td><td>$asset ($(html_escape <<<"$remark"))</td><td>${reason:-<b>not yet in a gallery script</b>}</td></tr>"
  done <<<"$forms"
  echo "</table></body></html>"
} >"$out/index.html"

for clash in "${clashes[@]}"; do echo "gallery: two scripts shoot $clash" >&2; done
if [[ $findings -gt 0 ]]; then
  echo "Findings:"
  for shape in "${shapes[@]}"; do
    read -r lang aspect <<<"$shape"
    dir=$(shape_dir "$lang" "$aspect")
    for look in "$out/$dir"/*.look; do
      [[ -s $look ]] && sed "s|^|  $dir/$(basename "$look" .look): |" "$look"
    done
  done
fi
echo "gallery: ${#shots[@]} shots, $findings findings, ${#failed_runs[@]} failed runs, ${#unshot[@]} forms not shot, ${#unreasoned[@]} of them with no reason (see $out/index.html)"
# The whole gallery also answers for every form: shot, or a reason why no player reaches it.
if [[ $whole -eq 1 && ${#unreasoned[@]} -gt 0 ]]; then echo "gallery: forms neither shot nor given a reason: ${unreasoned[*]}" >&2; fi
[[ ${#failed_runs[@]} -eq 0 && $findings -eq 0 && ${#clashes[@]} -eq 0 && ( $whole -eq 0 || ${#unreasoned[@]} -eq 0 ) ]]
