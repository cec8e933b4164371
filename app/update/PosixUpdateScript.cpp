/*
 * Returns the updater shell script as one raw string literal with static storage, so the pointer
 * stays valid for the whole run.
 */
#include "app/update/PosixUpdateScript.h"

namespace update {

const char* PosixUpdateScript()
{
    // The script waits limit*5 turns of 0.2 s (limit 10 gives 50 turns, or 10 s) before killing
    // the program. It then moves each non-folder from staging over root. Each name is logged in
    // moved before its move, and a replaced file goes to backup first, so rollback can restore it
    // or delete the new one. Success writes the marker and removes the archive; failure keeps the
    // archive. Both paths restart the program and delete the staging, backup and work folders.
    return R"SCRIPT(#!/bin/sh
pid=$1 root=$2 staging=$3 program=$4 archive=$5 log=$6 flag=$7 limit=$8
work=$(dirname -- "$0")
backup=$staging.old
moved=$work/moved
list=$work/list

note() {
    printf '%s %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$1" >>"$log"
}

restart() {
    note "Restarting application..."
    (cd / && exec setsid -- "$program" </dev/null >/dev/null 2>&1) &
}

finish() {
    rm -rf -- "$staging" "$backup" "$work"
    exit "$1"
}

rollback() {
    note "Update failed, restoring the installation"
    if [ -f "$moved" ]; then
        while IFS= read -r rel; do
            if [ -e "$backup/$rel" ] || [ -L "$backup/$rel" ]; then
                mv -fT -- "$backup/$rel" "$root/$rel" || note "cannot restore $rel"
            else
                rm -f -- "$root/$rel"
            fi
        done <"$moved"
    fi
    restart
    note "Archive kept: $archive"
    finish 1
}

note "Script started"
note "dest=$root"
note "Waiting for application to exit..."
waited=0
while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge $((limit * 5)) ]; then
        note "Application did not exit, ending process $pid"
        kill -KILL "$pid" 2>/dev/null
        sleep 1
        break
    fi
    sleep 0.2
    waited=$((waited + 1))
done

note "Moving files into place..."
mkdir -p -- "$backup" && : >"$moved" || rollback
(cd -- "$staging" && find . ! -type d -print) >"$list" || rollback
while IFS= read -r rel; do
    rel=${rel#./}
    dest=$root/$rel
    mkdir -p -- "$(dirname -- "$dest")" || rollback
    if [ -d "$dest" ] && [ ! -L "$dest" ]; then
        note "a folder stands where $rel goes"
        rollback
    fi
    if [ -e "$dest" ] || [ -L "$dest" ]; then
        mkdir -p -- "$(dirname -- "$backup/$rel")" && mv -fT -- "$dest" "$backup/$rel" || rollback
    fi
    printf '%s\n' "$rel" >>"$moved"
    mv -fT -- "$staging/$rel" "$dest" || rollback
done <"$list"

printf 'updated\n' >"$flag"
restart
note "Update finished"
note "Cleaning up..."
rm -f -- "$archive"
finish 0
)SCRIPT";
}

}  // namespace update
