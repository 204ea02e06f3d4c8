#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata with the desktop's own tools;
# skipped (status 77) when neither tool is installed.
#
#   tests/install/validate_metadata.sh SOURCE_DIR
set -euo pipefail
dir="$1/packaging"
ran=0
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dir/org.tumbledome.Tumbledome.metainfo.xml"
  ran=1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dir/org.tumbledome.Tumbledome.desktop"
  ran=1
fi
if [ "$ran" -eq 0 ]; then echo "neither appstreamcli nor desktop-file-validate is installed"; exit 77; fi
