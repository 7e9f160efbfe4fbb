#!/usr/bin/env bash
# Sound effects made with sox. Usage: sfx.sh NAME OUTPUT.wav
# Looped effects are stationary (noise whose modulation completes whole cycles in the clip), so
# they repeat without a seam.
set -euo pipefail
name=$1; out=$2
SOX=(sox -R -q -r 44100 -c 1 -n -b 16 "$out")

# pluck_run EFFECTS... -- NOTE:SECONDS...: a run of plucked notes, then EFFECTS on the whole run.
pluck_run() {
  local effects=() chain=() first=1 n
  while [ "$1" != "--" ]; do effects+=("$1"); shift; done
  shift
  for n in "$@"; do
    [ $first -eq 1 ] || chain+=(:)
    first=0
    chain+=(synth "${n#*:}" pluck "${n%%:*}" fade q 0 "${n#*:}" "$(awk "BEGIN{print ${n#*:}*0.9}")" gain -10)
  done
  sox -R -q -r 44100 -c 1 -n -p "${chain[@]}" | sox -R -q -p -b 16 "$out" "${effects[@]}"
}

case "$name" in
  Click)
    # A short, soft wooden tick.
    "${SOX[@]}" synth 0.05 pluck 1400 fade q 0 0.05 0.045 gain -6 highpass 500 lowpass 6000 norm -4
    ;;
  Cheers)
    # A bright rising jingle that ends on a shimmering major chord.
    pluck_run pad 0 0.5 reverb 50 50 70 tremolo 9 25 norm -3 -- C5:0.09 E5:0.09 G5:0.09 C6:0.09 E6:0.09 G6:1.2
    ;;
  SprinklesSound)
    # Tiny sparkles falling like sprinkles.
    pluck_run pad 0 0.5 echo 0.8 0.7 60 0.4 110 0.25 reverb 40 norm -5 -- \
      G6:0.06 E7:0.05 C7:0.07 A6:0.05 D7:0.06 B6:0.05 G7:0.07 E6:0.06 C7:0.5
    ;;
  SequinMotion)
    # A soft, airy rustle of many small discs; 2 s loop, 26 tremolo cycles.
    "${SOX[@]}" synth 2 pinknoise band 5200 2600 tremolo 13 55 highpass 1500 norm -14
    ;;
  liquiMain)
    # A slow squishy churn for the mixing gauge; 3 s loop, whole cycles of both modulations.
    "${SOX[@]}" synth 3 brownnoise synth 3 sine amod 2 60 lowpass 700 tremolo 4 40 bass +4 norm -9
    ;;
  *) echo "sfx.sh: unknown effect $name" >&2; exit 1 ;;
esac
