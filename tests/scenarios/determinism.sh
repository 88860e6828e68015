#!/usr/bin/env bash
# Every scenario file of the tree, run twice, once as it comes and once pinned to one core, writes
# the same log (and the same report) byte for byte: the game is deterministic under its seed
# whatever the timing of the machine. Two runs that differ in their timing show a difference that
# depends on the run as well as one that depends on the cores, so a third run would add little.
# Usage: determinism.sh ROBOCITY TESTBED SOURCE_DIR WORK_DIR [SHARD COUNT]
# With SHARD and COUNT it checks every COUNT-th file from the SHARD-th (1-based), so the check can
# run as several tests side by side. The windowed scenarios (tests/scenarios/window) are left
# out: they need a display.
set -uo pipefail
robocity=$1 testbed=$2 source=$3 work=$4 shard=${5:-1} count=${6:-1}
rm -rf "$work"
mkdir -p "$work"
cd "$source"

# The program, the content folder and any further options a scenario file runs with, as its own
# test runs it.
runner_of() {
  local services=tests/scenarios/game/services
  case $1 in
    tests/scenarios/game/mission_setup.scenario | tests/scenarios/game/mission_flow_*)
      echo "$robocity tests/scenarios/game/content"
      ;;
    $services/services_failing.scenario)
      echo "$robocity $services/content --settings $services/failing_services.json"
      ;;
    $services/*) echo "$robocity $services/content" ;;
    tests/scenarios/game/combat/*) echo "$robocity tests/scenarios/game/combat/content" ;;
    tests/scenarios/game/*) echo "$robocity content" ;;
    tests/scenarios/menus/*) echo "$robocity tests/scenarios/menus/content" ;;
    tests/install/*) echo "$robocity content" ;;
    tests/scenarios/showcase.scenario) echo "$testbed content" ;;
    tests/scenarios/*) echo "$testbed tests/scenarios/content" ;;
    tests/game/*/scenarios/*)
      local content
      content=$(dirname "$1")/content
      [ -d "$content" ] || content=content
      echo "$robocity $content"
      ;;
  esac
}

# The core of the pinned run: the first this script may run on.
core=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
files=0 mismatches=0
while IFS= read -r file; do
  read -r program content options < <(runner_of "$file")
  if [ -z "${program:-}" ]; then
    echo "$file: no rule says which program runs it (add one to runner_of in $0)"
    mismatches=$((mismatches + 1))
    continue
  fi
  log=$work/$(echo "$file" | tr / _)
  for run in first pinned; do
    pin=()
    [ $run = pinned ] && pin=(taskset -c "$core")
    # Unquoted: the options are separate words.
    "${pin[@]}" "$program" --headless --content "$content" ${options:-} --log "$log.$run" \
      --scenario "$file" >"$log.$run.out" 2>&1
  done
  files=$((files + 1))
  for kind in "" .out; do
    if ! cmp -s "$log.first$kind" "$log.pinned$kind"; then
      echo "$file: the pinned run's ${kind:+output}${kind:-log} differs from the first:"
      diff "$log.first$kind" "$log.pinned$kind" | head -5
      mismatches=$((mismatches + 1))
    fi
  done
done < <(find tests -name '*.scenario' -not -path 'tests/scenarios/window/*' | sort |
  awk -v shard="$shard" -v count="$count" 'NR % count == shard % count')
echo "determinism: $files scenario files, 2 runs each, $mismatches mismatches"
[ $mismatches -eq 0 ]
