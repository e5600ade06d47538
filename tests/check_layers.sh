#!/usr/bin/env bash
# Fails when a file includes a layer above its own, or when Qt is included outside the Qt back
# end and the programs' main files. The layers, lowest first:
#   engine <- sources <- results <- settings <- run <- ui <- app
# results copy a table's records into result tables; settings may use the results' text
# writer; sources, results and settings may use the string table (resources/strings.h,
# resources/string_ids.h) but not the window's resources.
#
#   tests/check_layers.sh SRC_FOLDER
set -euo pipefail
src=${1:?usage: check_layers.sh SRC_FOLDER}
cd "$src"
status=0

# forbid FOLDER PATTERN WHY: every include in FOLDER matching PATTERN is a violation.
forbid() {
  local folder=$1 pattern=$2 why=$3 hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$folder" || true)
  if [[ -n $hits ]]; then
    echo "$folder: $why" >&2
    echo "$hits" >&2
    status=1
  fi
}

forbid engine 'ui/|kit/|app/|sources/|results/|settings/|run/|resources/' 'the engine includes no other layer'
for layer in sources results settings run; do
  forbid "$layer" 'ui/|kit/|app/|resources/(resources|dialog|template|help|bitmap|netpbm|embedded)' \
    "$layer includes nothing above it and no window resources"
done
forbid sources 'settings/' 'sources stand beside settings'
forbid sources 'results/' 'results stand above the sources'
forbid results 'settings/' 'results stand beside settings'
forbid settings 'sources/' 'settings stand beside sources'
forbid results 'run/' 'a run is built above the results'
forbid settings 'run/' 'a run is built above the settings'
forbid sources 'run/' 'a run is built above the sources'
forbid ui 'app/' 'the window front end includes no program'
forbid resources 'ui/|app/|engine/|sources/|results/|settings/|run/' 'resources are data below the program'
forbid kit 'ui/|app/|engine/|sources/|results/|settings/|run/|resources/' 'the kit knows nothing of the program'

# Qt only in the Qt back end and the programs.
qt=$(grep -rlE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' . |
     grep -vE '^\./(kit/qt|app)/' || true)
if [[ -n $qt ]]; then
  echo "Qt is included outside kit/qt and app:" >&2
  echo "$qt" >&2
  status=1
fi
exit $status
