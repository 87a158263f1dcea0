#!/bin/sh
# Runs a test with a HOME and XDG_RUNTIME_DIR of its own in the temporary folder, removed once it
# ends: the user's real ones (and what earlier runs left in them) never reach a test's verdict.
own=$(mktemp -d "${TMPDIR:-/tmp}/quilvane-home-XXXXXX") || exit 1
mkdir -m 700 "$own/home" "$own/runtime" || exit 1
HOME="$own/home" XDG_RUNTIME_DIR="$own/runtime" "$@"
code=$?
rm -rf "$own"
exit "$code"
