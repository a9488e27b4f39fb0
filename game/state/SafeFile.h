// SafeFile: the player's files on disk, handled so that nothing is lost:
// read whole (a file that is not there told apart from one that cannot be
// read), replaced in one step with its mode kept, and copies that never
// overwrite anything. Free functions over POSIX calls; used by GameState.
// Every failure comes back as false with the system's words for it in why;
// nothing here writes to the error log.
#pragma once

#include <string>

enum class FileRead
{
    read,       // bytes holds the whole file
    missing,    // nothing at that name (a link to nothing counts as nothing)
    unreadable  // something is there but could not be read whole; why says what
};

// Reads the whole file at path (following symbolic links). Anything but a
// regular file (a directory, a pipe, a device) is unreadable and never opened
// for reading, so a pipe cannot stall the game.
FileRead readWholeFile(const std::string& path, std::string& bytes, std::string& why);

// Writes bytes to a new temporary file beside path (beside the file it links
// to, for a symbolic link: the link stays and its target is replaced),
// flushes it to disk and renames it over that file. The temporary file is
// created exclusively, never through a link or over another file, and takes
// the replaced file's permissions (a new file gets the usual ones). On any
// failure the old file stays as it was and the temporary file is removed.
// Temporary files that a crash left beside it are removed on the way.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why);

// Keeps bytes in a file of their own beside path: path + suffix, or, when that
// name is taken, path + suffix + ".1", ".2" and so on, the first free one. An
// existing file is never overwritten and a link never followed. The copy gets
// the permissions of the file at path (as it is now). Its name comes back in
// kept.
bool keepCopy(const std::string& path, const std::string& suffix, const std::string& bytes, std::string& kept,
              std::string& why);
