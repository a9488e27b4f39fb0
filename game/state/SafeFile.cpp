#include "game/state/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Symbolic links followed at most; more means a loop.
const int kMaxLinks = 40;

// Names tried for one temporary file or one kept copy before giving up: only
// files someone else put there can take them all.
const int kMaxNames = 1000;

// The temporary file beside a file being replaced is that file's name, this,
// and the process id (then a number, when the name is taken), so two copies
// of the game saving at once never share one.
const char* const kTemporarySuffix = ".tmp";

// A temporary file older than this is one a crash left behind: a save takes
// milliseconds. A younger one may belong to another copy of the game saving
// right now and is left alone.
const long kStaleTemporarySeconds = 60;

// Bytes read at a time.
const std::size_t kReadChunk = 4096;

// Owner read and write: a file's permissions until it takes the ones it should have.
const mode_t kPrivateMode = 0600;

std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename or a new name durable; a failure here loses nothing, so it is not reported.
void syncDirectory(const std::string& path)
{
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file that path ends at after following its symbolic links (it need not
// exist yet). False, with the reason in why, for a loop of links.
bool followLinks(const std::string& path, std::string& target, std::string& why)
{
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop)
    {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char link[4096];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof link)
            return true;
        const std::string next(link, static_cast<std::size_t>(length));
        target = next[0] == '/' ? next : directoryOf(target) + "/" + next;
    }
    why = std::strerror(ELOOP);
    return false;
}

// Creates name exclusively for writing: never an existing file, never
// through a link. With a mode to keep, the file is made private and takes
// that mode before a byte goes in; otherwise it gets the usual permissions.
int createExclusively(const std::string& name, bool keepMode, mode_t mode)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          keepMode ? kPrivateMode : 0666);
    // A file system without Unix permissions refuses the change; the bytes
    // matter more than the mode.
    if (fd >= 0 && keepMode)
        ::fchmod(fd, mode & 07777);
    return fd;
}

// Creates the first free name of stem, stem.1, stem.2 and on (kMaxNames in
// all) as createExclusively does; the name comes back in name. -1 on failure,
// with errno set: EEXIST when every name was taken.
int createFirstFree(const std::string& stem, bool keepMode, mode_t mode, std::string& name)
{
    int fd = -1;
    for (int n = 0; n < kMaxNames && fd < 0; ++n)
    {
        name = n == 0 ? stem : stem + "." + std::to_string(n);
        fd = createExclusively(name, keepMode, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

// Writes bytes to the open fd, flushes them to disk and closes it. On failure
// the file at name is removed and the reason is in why.
bool finishFile(int fd, const std::string& name, const std::string& bytes, std::string& why)
{
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        why = std::strerror(error);
        ::unlink(name.c_str());
    }
    return ok;
}

// Whether name is the name of a temporary file of file: file + ".tmp",
// optionally followed by "." and digits, twice at most.
bool isTemporaryOf(const std::string& name, const std::string& file)
{
    const std::string stem = file + kTemporarySuffix;
    if (name.compare(0, stem.size(), stem) != 0)
        return false;
    int parts = 0;
    std::string::size_type at = stem.size();
    while (at < name.size())
    {
        if (name[at] != '.' || ++parts > 2)
            return false;
        const std::string::size_type digits = name.find_first_not_of("0123456789", at + 1);
        const std::string::size_type end = digits == std::string::npos ? name.size() : digits;
        if (end == at + 1)
            return false;
        at = end;
    }
    return true;
}

// Removes the temporary files of target that a crash left behind.
void removeStaleTemporaries(const std::string& target)
{
    const std::string folder = directoryOf(target);
    const std::string file = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const struct dirent* entry = ::readdir(dir))
    {
        if (!isTemporaryOf(entry->d_name, file))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        // Only files: a link or anything else at such a name was not made here.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kStaleTemporarySeconds)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}
} // namespace

FileRead readWholeFile(const std::string& path, std::string& bytes, std::string& why)
{
    bytes.clear();
    // Without blocking: a pipe without a writer would otherwise stall here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileRead::missing;
        why = std::strerror(errno);
        return FileRead::unreadable;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        why = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        why = "not a regular file";
    else
        why.clear();
    if (!why.empty())
    {
        ::close(fd);
        return FileRead::unreadable;
    }
    char chunk[kReadChunk];
    for (;;)
    {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            why = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return FileRead::unreadable;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return FileRead::read;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string& why)
{
    std::string target;
    if (!followLinks(path, target, why))
        return false;
    removeStaleTemporaries(target);

    struct stat old;
    const bool keepMode = ::stat(target.c_str(), &old) == 0;
    const std::string stem = target + kTemporarySuffix + "." + std::to_string(::getpid());
    std::string temporary;
    const int fd = createFirstFree(stem, keepMode, old.st_mode, temporary);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }

    if (!finishFile(fd, temporary, bytes, why))
        return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(target);
    return true;
}

bool keepCopy(const std::string& path, const std::string& suffix, const std::string& bytes, std::string& kept,
              std::string& why)
{
    struct stat original;
    const bool keepMode = ::stat(path.c_str(), &original) == 0;
    const std::string stem = path + suffix;
    std::string name;
    const int fd = createFirstFree(stem, keepMode, original.st_mode, name);
    if (fd < 0)
    {
        why = errno == EEXIST ? "every name from " + stem + " to " + stem + "." + std::to_string(kMaxNames - 1) +
                                    " is taken"
                              : std::strerror(errno);
        return false;
    }
    if (!finishFile(fd, name, bytes, why))
        return false;
    syncDirectory(name);
    kept = name;
    return true;
}
