#!/usr/bin/env bash
# Makes one of the game's sounds with sox: short original tunes played on simple synth
# voices, written as mono OGG at 22 kHz (a few tens of kB each).
#   make_sound.sh NAME OUT.ogg      NAME: title ingame1 ingame2 camera claimReward submitLook starsEarned
set -euo pipefail
name="$1"; out="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
rate=22050

# note VOICE SECONDS NOTE...: one step of a tune (several notes sound together; "-" rests).
n=0
note() {
  local voice="$1" len="$2"; shift 2
  local f="$tmp/$(printf '%04d' "$n").wav"; n=$((n + 1))
  if [ "$1" = "-" ]; then
    sox -n -r "$rate" -c 1 "$f" trim 0 "$len"
    return
  fi
  # Each pitch is a separate chain mixed with -m; fade keeps the notes from clicking.
  local parts=()
  local i=0
  for pitch in "$@"; do
    sox -n -r "$rate" -c 1 "$tmp/p$i.wav" synth "$len" "$voice" "$pitch" fade q 0.01 "$len" "$(awk "BEGIN{print $len*0.6}")"
    parts+=("$tmp/p$i.wav"); i=$((i + 1))
  done
  if [ "${#parts[@]}" -gt 1 ]; then sox -m "${parts[@]}" "$f"; else mv "${parts[0]}" "$f"; fi
  rm -f "$tmp"/p*.wav
}

# tune VOICE SECONDS "NOTES" "NOTES" ...: a run of equal steps; chords as "C4+E4+G4".
tune() {
  local voice="$1" len="$2"; shift 2
  for step in "$@"; do
    # shellcheck disable=SC2086
    note "$voice" "$len" ${step//+/ }
  done
}

case "$name" in
  title)
    tune pluck 0.25 C4+E4 G4 C5 G4 A4+C5 E5 D5 C5 F4+A4 C5 F5 E5 G4+B4 D5 G5 - \
                    C4+E4 G4 C5 E5 A4+C5 G5 F5 E5 D4+F4 A4 D5 F5 G4+B4 D5 C5 - ;;
  ingame1)
    tune pluck 0.2 E4 G4 B4 E5 D5 B4 G4 B4 C4+E4 G4 C5 E5 D5 C5 G4 E4 \
                   A3+C4 E4 A4 C5 B4 A4 E4 C4 D4+F#4 A4 D5 F#5 E5 D5 A4 - ;;
  ingame2)
    tune square 0.18 G4 - D5 - B4 - D5 - G4 - E5 - C5 - E5 - \
                     F4 - C5 - A4 - C5 - G4+B4 - D5 - G5 - - - ;;
  camera)
    note whitenoise 0.05 -
    note whitenoise 0.08 C7
    note - 0.05 -
    note whitenoise 0.12 C7 ;;
  claimReward)
    tune sine 0.09 C5 E5 G5 C6 E6 G6+C6 ;;
  submitLook)
    tune triangle 0.12 G4 C5 E5 G5+C6 ;;
  starsEarned)
    tune sine 0.07 E6 - G6 - B6 - E7 - E7 ;;
  *) echo "make_sound.sh: unknown sound '$name'" >&2; exit 2 ;;
esac

mkdir -p "$(dirname "$out")"
# Join the steps, soften and lower the level, then write OGG at a low quality (small files).
sox "$tmp"/0*.wav -r "$rate" -c 1 "$tmp/joined.wav"
sox "$tmp/joined.wav" -C 2 "$out.part.ogg" gain -n -6 reverb 30 fade 0 -0 0.05
mv "$out.part.ogg" "$out"
