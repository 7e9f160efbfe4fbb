#!/usr/bin/env bash
# Builds a music track from note lists with sox. Usage: music.sh NAME OUTPUT.ogg WORKDIR
# MainTheme: a gentle 24 s loop at 80 bpm (bar = 3 s) over C G Am F | C G F G.
# Every layer is rendered twice and the second pass is kept, so the reverb tail of the end
# already rings at the start and the loop has no seam.
set -euo pipefail
name=$1; out=$2; work=$3
mkdir -p "$work"
SOX=(sox -R -q)
RATE=44100

# notes LAYER DURATION WAVE GAIN NOTE... : one chain per note ("-" is a rest).
notes() {
  local file=$1 dur=$2 wave=$3 gain=$4; shift 4
  local chain=() first=1 n
  for n in "$@"; do
    [ $first -eq 1 ] || chain+=(:)
    first=0
    if [ "$n" = "-" ]; then chain+=(synth "$dur" sine 440 vol 0)
    else chain+=(synth "$dur" "$wave" "$n" fade q 0.01 "$dur" "$(awk "BEGIN{print $dur*0.9}")" gain "$gain")
    fi
  done
  "${SOX[@]}" -r $RATE -c 1 -n "$file" "${chain[@]}"
}

# chords LAYER DURATION GAIN "A B C"... : one chain per chord, three triangle voices.
chords() {
  local file=$1 dur=$2 gain=$3; shift 3
  local chain=() first=1 c v
  for c in "$@"; do
    [ $first -eq 1 ] || chain+=(:)
    first=0
    read -r -a v <<<"$c"
    chain+=(synth "$dur" triangle "${v[0]}" triangle "${v[1]}" triangle "${v[2]}" fade t 0.4 "$dur" 0.8 gain "$gain")
  done
  "${SOX[@]}" -r $RATE -c 3 -n -c 1 "$file" "${chain[@]}"
}

case "$name" in
  MainTheme)
    arpC=(C4 G4 E5 G4 C5 G4 E5 G4); arpG=(G3 D4 B4 D4 G4 D4 B4 D4)
    arpA=(A3 E4 C5 E4 A4 E4 C5 E4); arpF=(F3 C4 A4 C4 F4 C4 A4 C4)
    arp=("${arpC[@]}" "${arpG[@]}" "${arpA[@]}" "${arpF[@]}" "${arpC[@]}" "${arpG[@]}" "${arpF[@]}" "${arpG[@]}")
    melody=(E5 - G5 -  D5 - B4 -  C5 - E5 -  A4 C5 F5 -  G5 - E5 C5  D5 - G5 -  A5 - F5 C5  D5 B4 G4 -)
    bass=(C2 C2 G2 G2 A2 A2 F2 F2 C2 C2 G2 G2 F2 F2 G2 G2)
    pads=("C4 E4 G4" "B3 D4 G4" "A3 C4 E4" "A3 C4 F4" "C4 E4 G4" "B3 D4 G4" "A3 C4 F4" "B3 D4 G4")
    notes "$work/arp.wav" 0.375 pluck -14 "${arp[@]}" "${arp[@]}"
    notes "$work/melody.wav" 0.75 sine -13 "${melody[@]}" "${melody[@]}"
    notes "$work/bass.wav" 1.5 sine -8 "${bass[@]}" "${bass[@]}"
    chords "$work/pad.wav" 3 -22 "${pads[@]}" "${pads[@]}"
    "${SOX[@]}" -m "$work/arp.wav" "$work/melody.wav" "$work/bass.wav" "$work/pad.wav" "$work/mix.wav" \
      lowpass 4500 reverb 45 50 80 chorus 0.6 0.9 50 0.4 0.25 2 -t
    "${SOX[@]}" "$work/mix.wav" -C 5 "$out" trim 24 24 norm -4
    rm -f "$work"/*.wav
    ;;
  *) echo "music.sh: unknown track $name" >&2; exit 1 ;;
esac
