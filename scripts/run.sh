#!/usr/bin/env bash
# Sets up the machine, builds the project and starts Tavella.
# Without an attached instrument it starts the bundled simulator as the demo
# instrument; without a display it starts Xvfb and says so.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
export BUILD_DIR
bash "$ROOT/scripts/build.sh"
BIN="$BUILD_DIR/bin"

pids=()
tavella=""
# Stopping the script ends Tavella through its ordinary shutdown (settings and
# language template written, instrument released), then the helpers it started.
cleanup() {
  if [[ -n "$tavella" ]]; then
    kill -TERM "$tavella" 2>/dev/null || true
    wait "$tavella" 2>/dev/null || true
  fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1 && [[ -x "$BIN/pelvar-sim" ]]; then
  echo "run: no instrument attached; starting the demo instrument (pelvar-sim on COM3)"
  ready="$(mktemp)"
  "$BIN/pelvar-sim" --com 3 >"$ready" &
  pids+=($!)
  # The simulator says "ready" once its port is registered and answering.
  for _ in $(seq 50); do grep -q '^ready' "$ready" && break; sleep 0.1; done
  rm -f "$ready"
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display; starting Xvfb on :99 (connect a VNC viewer or take screenshots with 'import -display :99 -window root shot.png')"
  Xvfb :99 -screen 0 1600x1000x24 >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=:99
  sleep 1
  # A window manager, so the window gets its title bar (it shows the connection
  # state) and is maximised; scripts/setup.sh installs it.
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
  fi
fi

"$BIN/Tavella" "$@" &
tavella=$!
status=0
wait "$tavella" || status=$?
tavella=""
exit "$status"
