#!/usr/bin/env bash
# Rewrites the committed audio: the title music loop and the click. Installs the heavy tools
# listed in deps.txt first (they are not part of the ordinary build).
#   usage: regenerate.sh OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:?output folder}
mkdir -p "$out"

mapfile -t wanted < <(sed 's/#.*//' "$here/deps.txt" | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for pkg in "${wanted[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true) == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 -y -q update >/dev/null
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 -y -q install --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
loop_frames=$((60 * rate))   # 20 bars at 80 BPM
# Three passes: fluidsynth's reverb and chorus carry over, so the middle pass is the one whose
# start already holds the tail of its own end.
python3 "$here/nodoka.py" "$work/nodoka.mid" --repeat 3
fluidsynth -ni -q -r $rate -g 1.0 -o audio.file.format=float -F "$work/raw.wav" \
  /usr/share/sounds/sf2/FluidR3_GM.sf2 "$work/nodoka.mid"
sox -R "$work/raw.wav" -b 16 "$work/even.wav" highpass 20 gain -n -3
python3 "$here/loopcut.py" "$work/even.wav" "$work/loop.wav" $loop_frames 2205
# Keep lame's info tag: the mixer reads its delay and padding and loops with no gap.
lame --quiet --noreplaygain -V5 "$work/loop.wav" "$out/nodoka-na-nichiyoubi.mp3"

sh "$here/click.sh" "$out/button58.mp3"
ls -l "$out"
