/*
 * Installs an update archive in two stages. First the archive is extracted into a fresh staging
 * folder beside it. Then each regular file found there is renamed to the same relative path under
 * the installation root. A file that is replaced is first renamed into a backup folder beside the
 * staging folder, and each step is recorded as a Move so that Undo can restore every earlier step
 * when a later one fails. Staging and backup are deleted at the end whether or not the install
 * succeeded.
 */
#include "updater/InstallArchive.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/update/SafeZip.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

// One file moved into place, and where the file it replaced was kept.
struct Move {
    fs::path target;
    fs::path kept;  // empty when nothing was replaced
};

// Walks the moves from the last to the first and ignores errors. An empty kept path means no file
// stood at the target before, so the target is removed; otherwise the kept file is renamed back
// over it.
void Undo(const std::vector<Move>& moves)
{
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        std::error_code ec;
        if (it->kept.empty()) fs::remove(it->target, ec);
        else fs::rename(it->kept, it->target, ec);
    }
}

// symlink_status does not follow links, so a link to a directory is moved aside like a file, while
// a real directory at the target refuses the move. The Move is recorded before the staged rename,
// so if that rename fails, Undo still puts the kept file back.
bool MoveOne(const fs::path& staged, const fs::path& target, const fs::path& kept, std::vector<Move>& moves)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    const auto status = fs::symlink_status(target, ec);
    if (fs::is_directory(status)) return false;
    Move move{target, {}};
    if (fs::exists(status)) {
        fs::create_directories(kept.parent_path(), ec);
        // The comma operator runs the rename and then tests the error it left in ec.
        if (ec || (fs::rename(target, kept, ec), ec)) return false;
        move.kept = kept;
    }
    moves.push_back(move);
    fs::rename(staged, target, ec);
    return !ec;
}

// Moves every staged file to the same place under root; undoes all on a failure.
bool MoveIntoPlace(const fs::path& staging, const fs::path& root, const fs::path& backup, int& moved)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // All paths are collected before any rename, so the walk never sees the tree change under it.
    // Only regular files are moved; any error ends the walk and fails the install before anything
    // is touched.
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return false;
    std::vector<Move> moves;
    for (const auto& staged : files) {
        // For example, staging/lib/libPelvar.so becomes root/lib/libPelvar.so, and the old file is
        // kept at backup/lib/libPelvar.so.
        const fs::path relative = staged.lexically_relative(staging);
        if (!MoveOne(staged, root / relative, backup / relative, moves)) {
            Undo(moves);
            return false;
        }
    }
    // moved is set only on success and is left unchanged after a failure.
    moved = static_cast<int>(moves.size());
    return true;
}

// mkdtemp replaces the trailing XXXXXX in the string's own buffer and creates the folder. An empty
// string means it failed.
std::string MakeTemporaryFolder(const fs::path& pattern)
{
    std::string text = pattern.string();
    return ::mkdtemp(text.data()) ? text : std::string();
}

}  // namespace

InstallResult InstallArchive(const std::string& archivePath, const std::string& installRoot)
{
    InstallResult result;
    const fs::path folder = fs::path(archivePath).parent_path();
    const std::string staging = MakeTemporaryFolder(folder / "staging.XXXXXX");
    // Fails before the archive has been read.
    if (staging.empty()) return result.reason = "cannot make a staging folder", result;
    const update::ZipReport extracted = update::ExtractArchive(archivePath, staging, installRoot);
    std::error_code ec;
    if (!extracted.ok) {
        fs::remove_all(staging, ec);
        // The archive and the installation are left untouched; the extraction's own reason is
        // passed on.
        return result.reason = extracted.reason, result;
    }
    const fs::path backup = staging + ".old";
    result.ok = MoveIntoPlace(staging, installRoot, backup, result.filesWritten);
    if (!result.ok) result.reason = "cannot move the files into place";
    // Both folders are removed on every path out of this function.
    fs::remove_all(staging, ec);
    fs::remove_all(backup, ec);
    return result;
}

}  // namespace updater
