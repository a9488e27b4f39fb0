#include "platform/PlatformFiles.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Symbolic links followed at most; more means a loop.
const int kMaxLinks = 40;

// The temporary file beside a file being replaced is that file's name, this,
// and six characters mkostemp picks.
const char* const kTemporarySuffix = ".tmp";

// A temporary file older than this is one a crash left behind: a save takes
// milliseconds. A younger one may belong to another copy of the game saving
// right now and is left alone.
const std::chrono::seconds kStaleTemporaryAge(60);

// Bytes read at a time.
const std::size_t kReadChunk = 4096;

// Owner read and write: a file's permissions until it takes the ones it should have.
const mode_t kPrivateMode = 0600;

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

class FileErrors : public std::error_category
{
public:
    const char* name() const noexcept override { return "vorlan files"; }
    std::string message(int) const override { return "not a regular file"; }
};

// The folder part of path, for the calls that take one ("." for a bare name).
fs::path folderOf(const fs::path& path)
{
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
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
void syncFolderOf(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file that path ends at after following its symbolic links (it need not
// exist yet); the error for a loop of links.
std::error_code followLinks(const std::string& path, std::string& target)
{
    fs::path at = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop)
    {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error)))
            break;
        if (hop == kMaxLinks)
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        const fs::path next = fs::read_symlink(at, error);
        if (error)
            break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    target = at.string();
    return std::error_code();
}

// The permissions a new file gets from open(..., 0666): the umask's leave.
mode_t usualMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes bytes to the open fd, flushes them to disk and closes it. On failure
// the file at name is removed and the error comes back.
std::error_code finishFile(int fd, const std::string& name, const std::string& bytes)
{
    std::error_code error;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error)
        error = lastError();
    if (error)
        ::unlink(name.c_str());
    return error;
}

// Whether name is one a temporary file of file takes: file + ".tmp", or that
// followed by "." and anything (a pid and a number from older versions of
// the game, six characters of mkostemp's now).
bool isTemporaryOf(const std::string& name, const std::string& file)
{
    const std::string stem = file + kTemporarySuffix;
    return name == stem || name.rfind(stem + ".", 0) == 0;
}

// Removes the temporary files of target that are at least minimumAge old;
// every one for an age of zero (a time stamp a little ahead of the clock
// included).
void removeTemporaries(const std::string& target, std::chrono::seconds minimumAge)
{
    const fs::path path(target);
    const std::string file = path.filename().string();
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error))
    {
        if (!isTemporaryOf(entry.path().filename().string(), file))
            continue;
        // Only files: a link or anything else at such a name was not made here.
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored) &&
            (minimumAge.count() == 0 || now - entry.last_write_time(ignored) >= minimumAge))
            fs::remove(entry.path(), ignored);
    }
}

// Why target, a name with no link left to follow, may not be written.
std::error_code refusesWrites(const std::string& target)
{
    struct stat info;
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::error_code();
    // The player's own mark of a file to be left alone; root would write
    // through it, so the bit is read rather than only asked of the system.
    if ((info.st_mode & S_IWUSR) == 0)
        return std::make_error_code(std::errc::permission_denied);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return lastError();
    return std::error_code();
}
} // namespace

std::error_code platformNotARegularFile()
{
    static const FileErrors category;
    return std::error_code(1, category);
}

FileRead platformReadWholeFile(const std::string& path, std::string& bytes, std::error_code& error,
                               std::size_t limit)
{
    bytes.clear();
    error.clear();
    // Without blocking: a pipe without a writer would otherwise stall here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileRead::missing;
        error = lastError();
        return FileRead::unreadable;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
        error = lastError();
    else if (S_ISDIR(info.st_mode))
        error = std::make_error_code(std::errc::is_a_directory);
    else if (!S_ISREG(info.st_mode))
        error = platformNotARegularFile();
    if (error)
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
            error = lastError();
            ::close(fd);
            bytes.clear();
            return FileRead::unreadable;
        }
        const std::size_t room = limit - bytes.size();
        if (static_cast<std::size_t>(got) > room)
        {
            bytes.append(chunk, room);
            ::close(fd);
            return FileRead::cut;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return FileRead::read;
}

std::error_code platformReplaceFile(const std::string& path, const std::string& bytes)
{
    std::string target;
    if (std::error_code error = followLinks(path, target))
        return error;
    // Renamed over, a file that may not be written would be replaced all the same.
    if (std::error_code error = refusesWrites(target))
        return error;
    removeTemporaries(target, kStaleTemporaryAge);

    struct stat old;
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : usualMode();
    std::vector<char> name(target.begin(), target.end());
    for (const char c : std::string(kTemporarySuffix) + ".XXXXXX")
        name.push_back(c);
    name.push_back('\0');
    // mkostemp makes the file exclusively (never over another file, never
    // through a link) with mode 0600; it takes its own before a byte goes in.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return lastError();
    const std::string temporary = name.data();
    // A file system without Unix permissions refuses the change; the bytes
    // matter more than the mode.
    ::fchmod(fd, mode);

    if (std::error_code error = finishFile(fd, temporary, bytes))
        return error;
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const std::error_code error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolderOf(target);
    return std::error_code();
}

std::error_code platformFileRefusesWrites(const std::string& path)
{
    std::string target;
    // A loop of links is the replace's own error to give.
    if (followLinks(path, target))
        return std::error_code();
    return refusesWrites(target);
}

void platformRemoveTemporaryFiles(const std::string& path)
{
    removeTemporaries(path, std::chrono::seconds(0));
}

namespace
{
// Opens the copy platformKeepCopy makes: the first free name, never an
// existing file, never through a link. Returns its descriptor, or -1 with
// copy.error set; copy.name is the name opened.
int openCopy(const std::string& path, const std::string& suffix, KeptCopy& copy)
{
    struct stat original;
    const bool keepMode = ::stat(path.c_str(), &original) == 0;
    const std::string stem = path + suffix;
    int fd = -1;
    for (int n = 0; n < kMaxCopyNames && fd < 0; ++n)
    {
        copy.name = n == 0 ? stem : stem + "." + std::to_string(n);
        // A copy of a file with a mode is private until it takes that mode,
        // before a byte goes in.
        fd = ::open(copy.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    keepMode ? kPrivateMode : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        copy.error = lastError();
        copy.name.clear();
        return -1;
    }
    if (keepMode)
        ::fchmod(fd, original.st_mode & 07777);
    return fd;
}

// Ends a copy opened by openCopy: its bytes on disk, or the copy gone and
// the error kept.
KeptCopy& closeCopy(KeptCopy& copy, int fd, const std::string& lastBytes)
{
    copy.error = finishFile(fd, copy.name, lastBytes);
    if (copy.error)
        copy.name.clear();
    else
        syncFolderOf(copy.name);
    return copy;
}
} // namespace

KeptCopy platformKeepCopy(const std::string& path, const std::string& suffix, const std::string& bytes)
{
    KeptCopy copy;
    const int fd = openCopy(path, suffix, copy);
    if (fd < 0)
        return copy;
    return closeCopy(copy, fd, bytes);
}

KeptCopy platformKeepCopyOfFile(const std::string& path, const std::string& suffix)
{
    KeptCopy copy;
    const int source = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0)
    {
        copy.error = lastError();
        return copy;
    }
    const int fd = openCopy(path, suffix, copy);
    if (fd < 0)
    {
        ::close(source);
        return copy;
    }
    char chunk[kReadChunk];
    for (;;)
    {
        const ssize_t got = ::read(source, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !writeAll(fd, std::string(chunk, static_cast<std::size_t>(got))))
        {
            copy.error = lastError();
            ::close(source);
            ::close(fd);
            ::unlink(copy.name.c_str());
            copy.name.clear();
            return copy;
        }
    }
    ::close(source);
    return closeCopy(copy, fd, std::string());
}

std::error_code platformMakeFolders(const std::string& folder)
{
    fs::path made;
    for (const fs::path& part : fs::path(folder))
    {
        if (part.empty())
            continue;
        made /= part;
        std::error_code error;
        if (fs::create_directory(made, error))
        {
            // Made here: private, whatever the umask left of it.
            fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
            if (error)
                return error;
            continue;
        }
        if (error && error != std::errc::file_exists)
            return error;
        if (!fs::is_directory(made, error))
            return std::make_error_code(std::errc::not_a_directory);
    }
    return std::error_code();
}

bool platformPathExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::string platformWorkingFolder()
{
    std::error_code error;
    const fs::path working = fs::current_path(error);
    return error ? std::string(".") : working.string();
}

std::string platformHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/')
        return account->pw_dir;
    return std::string();
}

PlatformFolderLock::~PlatformFolderLock()
{
    if (fd >= 0)
        ::close(fd);
}

bool PlatformFolderLock::take(const std::string& folder)
{
    if (fd >= 0)
        return true;
    const int opened = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return true;
    if (::flock(opened, LOCK_EX | LOCK_NB) == 0)
    {
        fd = opened;
        return true;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(opened);
    return !heldElsewhere;
}
