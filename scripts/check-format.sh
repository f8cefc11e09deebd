#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what the checked-in .clang-format
# makes of it. Fix with: git ls-files '*.h' '*.cpp' '*.inl' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.cpp' '*.inl' | xargs -0 clang-format --dry-run --Werror
echo "format: every C++ file as .clang-format has it"
