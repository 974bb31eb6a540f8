#!/usr/bin/env bash
# Makes a folder for the tests' temporary folders on the machine's memory
# file system (/dev/shm) and prints its path; prints nothing and fails
# where there is none to write. Anyone may make files in it and only their
# owner remove them, as in /tmp: the tests that run a part of themselves as
# another user make their files there too. The caller removes it. A memory
# file system with less room than the tests may fill (QMV_TESTS_TMP_MIN_MB,
# 4096 by default) is left alone: the tests then use the disk as before.
set -euo pipefail
shm=/dev/shm
need_mb=${QMV_TESTS_TMP_MIN_MB:-4096}
[ -d "$shm" ] && [ -w "$shm" ] && [ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ] || exit 1
free_mb=$(df -Pm "$shm" 2>/dev/null | awk 'NR == 2 { print $4 }')
[ -n "$free_mb" ] && [ "$free_mb" -ge "$need_mb" ] || exit 1
folder=$(mktemp -d "$shm/qmv-tests.XXXXXX")
chmod 1777 "$folder"
printf '%s\n' "$folder"
