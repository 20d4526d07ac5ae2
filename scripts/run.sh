#!/usr/bin/env bash
# The main job: install what is missing, build, then generate the sample product's form.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
"$build/apps/vendix-form/vendix-form" generate "${1:-$root/examples/tshirt.json}"
