#pragma once
// The shell script that replaces an installation by the staged files of an
// update once the program has exited. It takes every value as an argument:
//   $1 pid of the program   $2 installation root   $3 staging folder
//   $4 program to restart    $5 archive             $6 log file
//   $7 restart marker        $8 seconds to wait for the program before ending it
// Files are moved into place by rename, the replaced ones kept aside until the
// end; on a failure they are put back and the old program is restarted.
namespace update {
const char* PosixUpdateScript();
}
