#pragma once
// A rewrite killed midway leaves its temporary file ("SampleData.dat.XXXXXX")
// beside the data file; nothing else would ever remove it.
#include <chrono>
#include <string>
#include <vector>

namespace records {

// Removes from folder the temporary files of data file rewrites that were
// never finished: files named "<name>.XXXXXX" (six letters or digits) beside an
// existing file <name>, owned by this user and unchanged for at least minAge.
// A file that holds whole records exactly as its count declares is kept: it
// may be a copy the user made. Gives the paths removed.
std::vector<std::string> RemoveRewriteLeftovers(const std::string& folder,
                                                std::chrono::seconds minAge = std::chrono::minutes(1));

}  // namespace records
