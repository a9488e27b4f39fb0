// PlatformFiles: the player's own files and folders on disk, handled so that
// nothing is lost: a file read whole (one that is not there told apart from
// one that cannot be read), replaced in one step with its mode kept, copies
// that never overwrite anything, folders made private, and the lock that
// keeps a second copy of the game off a save folder in use. Implements them
// over POSIX calls (open, mkostemp, rename, fsync, flock) and
// std::filesystem; the home folder comes from HOME or the account database.
// Paths are bytes, passed to the system as they are. Free functions without
// state; nothing here writes to the error log: every failure comes back as a
// std::error_code whose message() is the system's words for it.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

enum class FileRead
{
    read,       // bytes holds the whole file
    cut,        // bytes holds the file's first limit bytes; the file holds more
    missing,    // nothing at that name (a link to nothing counts as nothing)
    unreadable  // something is there but could not be read whole; the error says what
};

// The error a read gives for a pipe, a device or anything else that is
// neither a file nor a folder ("not a regular file").
std::error_code platformNotARegularFile();

// Reads the whole file at path (following symbolic links), or its first
// limit bytes when it holds more (cut), so a file of any size costs no more
// memory than the limit. Anything but a regular file (a directory, a pipe, a
// device) is unreadable and never read from, so a pipe cannot stall the
// game. error is set for unreadable only.
FileRead platformReadWholeFile(const std::string& path, std::string& bytes, std::error_code& error,
                               std::size_t limit = SIZE_MAX);

// Writes bytes to a new temporary file beside path (beside the file it links
// to, for a symbolic link: the link stays and its target is replaced),
// flushes it to disk and renames it over that file. The temporary file is
// made by mkostemp: a fresh name, never through a link or over another file.
// It takes the replaced file's permissions (a new file gets the usual ones).
// A file that may not be written (platformFileRefusesWrites) is not replaced:
// nothing is made and that error comes back. On any failure the old file
// stays as it was and the temporary file is removed. Temporary files that a
// crash left beside it (path's name + ".tmp", or that + "." and more, over a
// minute old) are removed on the way.
std::error_code platformReplaceFile(const std::string& path, const std::string& bytes);

// Why the file at path (the one a link leads to) may not be written, so that
// platformReplaceFile leaves it as it is: it lacks its owner's write
// permission (for root too, whom the system would let write it), or the
// system refuses this user (another owner, a read-only file system). None
// when it may be written, when nothing is there yet, and for anything but a
// regular file (a replace gives its own error for those).
std::error_code platformFileRefusesWrites(const std::string& path);

// Removes every temporary file that platformReplaceFile of path may have
// left in path's own folder (path's name + ".tmp", or that + "." and more;
// regular files only, a link at such a name is left), whatever its age.
// Only for a caller that knows no other process is replacing that file now,
// as one holding the folder's PlatformFolderLock does. A link at path is not
// followed: the folder is the one named.
void platformRemoveTemporaryFiles(const std::string& path);

// A copy kept by platformKeepCopy: its name, or the error that stopped it
// (std::errc::file_exists when every name was taken).
struct KeptCopy
{
    std::string name;
    std::error_code error;
};

// The names platformKeepCopy tries: path + suffix, then ".1" up to this less one.
constexpr int kMaxCopyNames = 1000;

// Keeps bytes in a file of their own beside path: path + suffix, or, when that
// name is taken, path + suffix + ".1", ".2" and so on, the first free one. An
// existing file is never overwritten and a link never followed. The copy gets
// the permissions of the file at path (as it is now).
KeptCopy platformKeepCopy(const std::string& path, const std::string& suffix, const std::string& bytes);
// As platformKeepCopy, with the bytes of the file at path as it is now, read
// a piece at a time: a copy of a file of any size.
KeptCopy platformKeepCopyOfFile(const std::string& path, const std::string& suffix);

// Makes folder and every missing folder above it, each with mode 0700 (those
// already there are left as they are). The error when one cannot be made or
// is not a folder.
std::error_code platformMakeFolders(const std::string& folder);

// Whether anything is at path (a link is followed).
bool platformPathExists(const std::string& path);

// The working folder's absolute name; "." when the system cannot tell.
std::string platformWorkingFolder();

// $HOME when it is an absolute path, else the account's home folder from the
// account database; empty when neither names one.
std::string platformHomeFolder();

// An advisory lock on a folder, held for as long as this object lives (for
// the game: until the process ends, however it ends; the system lets go of
// it with the process, so a crash or kill -9 leaves nothing behind). Nothing
// is written: the folder itself is opened read-only and locked with flock.
class PlatformFolderLock
{
public:
    PlatformFolderLock() = default;
    ~PlatformFolderLock();
    PlatformFolderLock(const PlatformFolderLock&) = delete;
    PlatformFolderLock& operator=(const PlatformFolderLock&) = delete;

    // Takes the lock on folder ("" is the working folder) without waiting.
    // True when it is held now, or when the folder cannot be locked at all
    // (it cannot be opened, or its file system has no locks): then there is
    // no lock to honour and the game goes on. False only when another
    // process holds it.
    bool take(const std::string& folder);

    // Whether this object holds a lock.
    bool held() const { return fd >= 0; }

private:
    int fd = -1;  // the open folder, -1 when none
};
