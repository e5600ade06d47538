#!/usr/bin/env bash
# Builds the program, starts it under a virtual X server and saves a picture of its main window.
#   scripts/screenshot.sh [OUTPUT.png]     (default: build/screenshots/main-window.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" xvfb xauth xdotool x11-apps imagemagick
output="$(realpath -m "${1:-$root/build/screenshots/main-window.png}")"
mkdir -p "$(dirname "$output")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/KORMIDEX.EXW"   # an empty exclusion list, so start-up shows no message

cat > "$work/shoot.sh" <<SHOOT
#!/usr/bin/env bash
set -euo pipefail
cd "$work"
"$root/build/src/app/kormidex" &
program=\$!
window=\$(xdotool search --sync --onlyvisible --name '^Kormidex 2.0\$' | head -n 1)
sleep 1
import -window "\$window" "$output"
kill "\$program"
SHOOT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/shoot.sh"
echo "Saved $output"
