#!/usr/bin/env bash
# What the browser test needs besides the page: Debian's chromium (installed when missing, as root;
# otherwise the one command to run is printed) and playwright-core from tests/web/package-lock.json,
# installed by `npm ci` into build/web-test/npm (again only when the lock file changed).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-web-test: chromium is missing; run this once, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y chromium"
    exit 1
  fi
  echo "install-web-test: installing chromium"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq chromium || { apt-get update -qq && apt-get install -y -qq chromium; }
fi

NPM_DIR="$ROOT/build/web-test/npm"
mkdir -p "$NPM_DIR"
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$NPM_DIR/package-lock.json" || [ ! -d "$NPM_DIR/node_modules/playwright-core" ]; then
  cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$NPM_DIR/"
  # No browser download: the test points playwright-core at Debian's chromium.
  (cd "$NPM_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
