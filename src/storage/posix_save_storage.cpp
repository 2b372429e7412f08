/*
 * Carries out each storage step directly on the file system and turns a failure into a result
 * whose text names the action, the path and the system's reason. No state is kept between calls,
 * so durability rests on their order. WriteFile empties its target before filling it and flushes
 * that file alone. A caller that must not lose the old content therefore writes to a second path
 * and then calls Replace, whose rename swaps the name in one step and flushes the folder.
 */
#include "storage/posix_save_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace Zorvello {

namespace {

// Takes the error number by value: the message is finished before the caller's Fd closes on
// return, which could change errno.
StorageResult Failure(const std::string& what, const std::string& path, int error) {
    return StorageResult::Failed(what + " " + path + ": " + std::strerror(error));
}

// Closes on every path out; a failed close of a written file is reported by the writer itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int Close() {
        // The number is forgotten even when close fails, so the destructor cannot close it again
        // after the system has handed it to another file.
        int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// "saves/a" gives "saves". A bare "a" has an empty parent, which open would refuse, so "." stands
// for the working folder.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Makes a rename inside the folder durable.
StorageResult SyncFolder(const std::string& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return Failure("cannot open folder", folder, errno);
    if (::fsync(fd.get()) != 0) return Failure("cannot flush folder", folder, errno);
    return StorageResult::Ok();
}

}  // namespace

StorageResult PosixSaveStorage::CreateFolder(const std::string& path) {
    if (path.empty()) return StorageResult::Ok();
    std::error_code ec;
    bool created = std::filesystem::create_directories(path, ec);
    if (ec) return StorageResult::Failed("cannot create folder " + path + ": " + ec.message());
    // A new folder's own entry must survive a power loss too.
    if (!created) return StorageResult::Ok();
    // For "saves/slot/" the normal form still ends in a slash and has no file name. Dropping the
    // slash first makes the parent "saves"; otherwise the new folder itself would be flushed, not
    // the one holding its entry.
    std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing slash
    std::string parent = folder.parent_path().string();
    return SyncFolder(parent.empty() ? "." : parent);
}

bool PosixSaveStorage::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// lstat does not follow links, so a link to a folder answers false here, while Exists, using stat,
// follows it and answers true.
bool PosixSaveStorage::IsFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

StorageResult PosixSaveStorage::RemoveFolder(const std::string& path) {
    // rmdir refuses a folder that still has entries, so files are never removed along with it.
    if (::rmdir(path.c_str()) != 0) return Failure("cannot remove folder", path, errno);
    return SyncFolder(FolderOf(path));
}

// Non-blocking open, so that a pipe where the file should be cannot hang the start; only a
// regular file of bounded size is read.
StorageResult PosixSaveStorage::ReadFile(const std::string& path, std::string& text) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return Failure("cannot open", path, errno);
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // even if the name is replaced meanwhile.
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return Failure("cannot read", path, errno);
    if (!S_ISREG(st.st_mode)) return StorageResult::Failed(path + " is not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > MaxStoredFileBytes)
        return StorageResult::Failed(path + " is larger than any save (" +
                                     std::to_string(st.st_size) + " bytes)");
    // Failures above leave the caller's text as it was; a failure from here on leaves it with the
    // part read so far.
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure("cannot read", path, errno);
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > MaxStoredFileBytes)
            return StorageResult::Failed(path + " is larger than any save");
    }
    return StorageResult::Ok();
}

StorageResult PosixSaveStorage::WriteFile(const std::string& path, std::string_view text) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Failure("cannot create", path, errno);
    while (!text.empty()) {
        ssize_t n = ::write(fd.get(), text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure("cannot write", path, errno);
        // write may take less than it was given: if 4096 of 10000 bytes go out, the next round
        // starts at the remaining 5904.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    // Must come before Close, since fsync needs the open descriptor.
    if (::fsync(fd.get()) != 0) return Failure("cannot flush", path, errno);
    if (fd.Close() != 0) return Failure("cannot close", path, errno);
    return StorageResult::Ok();
}

// Holds the whole file in memory, so the size limit and the regular-file check of ReadFile apply
// to copies too.
StorageResult PosixSaveStorage::CopyFile(const std::string& from, const std::string& to) {
    std::string text;
    if (StorageResult r = ReadFile(from, text); !r.ok()) return r;
    return WriteFile(to, text);
}

StorageResult PosixSaveStorage::Replace(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // Saved at once, because building the messages below may overwrite errno.
        int error = errno;
        // These errors say that this kind of rename is not possible here, so the caller gets
        // Unsupported and can tell it from an ordinary failure.
        if (error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS)
            return StorageResult::Unsupported("cannot rename " + from + " over " + to + ": " +
                                              std::strerror(error));
        return Failure("cannot rename " + from + " over", to, error);
    }
    // Flushing the target's folder covers both names when from and to lie in the same folder.
    return SyncFolder(FolderOf(to));
}

StorageResult PosixSaveStorage::DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return Failure("cannot delete", path, errno);
    return StorageResult::Ok();
}

}  // namespace Zorvello
