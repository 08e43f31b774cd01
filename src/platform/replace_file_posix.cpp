// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/detail/replace_file_seam.h"
#include "platform/system_error.h"
#include "platform/unique_fd.h"
#include "platform/user_name.h"
#include "replace_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#endif

namespace padrune::platform {

namespace {

// As many links in a row as the system itself follows.
constexpr int kMaxLinks = 40;

// Linux looks at a link or a folder through a handle that opens nothing (O_PATH) and writes a
// new file unnamed (O_TMPFILE); other systems take the plain ways, with the small window
// between looking at a link and reading it that those ways leave.
#ifdef O_PATH
constexpr int kLookOnly = O_PATH;
#else
constexpr int kLookOnly = O_RDONLY;
#endif

using detail::NewFileKind;

// A name (the system's bytes) as the user reads it.
QString shown(const QByteArray &name)
{
    return QDir::toNativeSeparators(QFile::decodeName(name));
}

// The folder a name lies in, and its name there, as the system's bytes.
QByteArray folderOfName(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameInFolder(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The folder's full name for the user. The working folder is named even after it was
// removed, where the system still tells its name; empty where it does not.
QString shownFolder(const QByteArray &folder)
{
    if (folder.startsWith('/'))
        return QDir::toNativeSeparators(QDir::cleanPath(QFile::decodeName(folder)));
    char buffer[PATH_MAX];
    QString base;
    if (::getcwd(buffer, sizeof buffer)) {
        base = QFile::decodeName(buffer);
    } else {
        const ssize_t n = ::readlink("/proc/self/cwd", buffer, sizeof buffer - 1);
        if (n <= 0)
            return {};
        base = QFile::decodeName(QByteArray(buffer, n));
        if (base.endsWith(QLatin1String(" (deleted)")))
            base.chop(10);
    }
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(base).filePath(QFile::decodeName(folder))));
}

// A disk that is full, or a quota used up: which folder's disk.
QString spaceReason(const QByteArray &folder, int error)
{
    if (error == ENOSPC)
        return QStringLiteral("The disk of the folder %1 is full (%2).")
            .arg(shownFolder(folder), systemErrorText(error));
#ifdef EDQUOT
    if (error == EDQUOT)
        return QStringLiteral("Your disk quota for the folder %1 is used up (%2).")
            .arg(shownFolder(folder), systemErrorText(error));
#endif
    return {};
}

// Why the new file could not be written, flushed or put in place: the system's words, and
// where the disk is full, which folder's.
QString writeReason(const QByteArray &folder, int error)
{
    const QString space = spaceReason(folder, error);
    return space.isEmpty() ? systemErrorText(error) : space;
}

// Why no new file can be made in the folder, in words the user can act on.
QString folderReason(const QByteArray &folder, int error)
{
    // A removed folder still answers for whoever holds it open (the working folder), but no
    // name leads to it any more.
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 ? errno == ENOENT : st.st_nlink == 0) {
        const QString shown = shownFolder(folder);
        return shown.isEmpty() ? QStringLiteral("The working folder no longer exists.")
                               : QStringLiteral("The folder %1 no longer exists.").arg(shown);
    }
    if (error == EACCES || error == EPERM || error == EROFS)
        return QStringLiteral("The folder %1 cannot be written (%2).").arg(shownFolder(folder), systemErrorText(error));
    return writeReason(folder, error);
}

// Why a rename onto the file was refused for the file's own sake (EPERM): something about the
// file, not the folder, stands in the way.
QString fileInTheWayReason(const QByteArray &path, int dirFd, const QByteArray &name, const struct stat &old)
{
    const QString file = shown(path);
    const QString why = systemErrorText(EPERM);
#ifdef FS_IOC_GETFLAGS
    const UniqueFd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    int flags = 0;
    if (fd && ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)))
        return QStringLiteral("The file %1 cannot be replaced (%2): it is marked immutable or append-only.")
            .arg(file, why);
#endif
    // In a sticky folder (as /tmp is) only the file's owner, or the folder's, may replace it.
    struct stat dir {};
    const uid_t self = ::geteuid();
    if (::fstat(dirFd, &dir) == 0 && (dir.st_mode & S_ISVTX) && old.st_uid != self && dir.st_uid != self)
        return QStringLiteral(
                   "The file %1 cannot be replaced (%2): it belongs to another user (%3), and in its folder "
                   "only a file's owner may replace it.")
            .arg(file, why, userName(old.st_uid));
    return QStringLiteral("The file %1 cannot be replaced (%2).").arg(file, why);
}

struct Resolved {
    QByteArray path;
    QString refusal;
};

// Follows the links at the path, each under the rule above, to the name that is to be replaced.
Resolved resolveLinks(QByteArray path)
{
    for (int hops = 0;; ++hops) {
        const QByteArray &encoded = path;
        struct stat st {};
#ifdef O_PATH
        // Looked at and read through one handle, so both concern the same link.
        const UniqueFd link(::open(encoded.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (link.get() < 0 || ::fstat(link.get(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {path, {}};  // a file, or nothing yet; writing says what is wrong
#else
        if (::lstat(encoded.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {path, {}};
#endif
        if (hops == kMaxLinks)
            return {path, systemErrorText(ELOOP)};
        const QByteArray folder = folderOfName(path);
        struct stat dir {};
        if (::stat(folder.constData(), &dir) != 0)
            return {path, folderReason(folder, errno)};
        // Root may write any file: a link of anyone else's, the folder's owner too, could aim
        // its write at a file of a third user, or of the system.
        const uid_t self = ::geteuid();
        if (st.st_uid != self && (self == 0 || st.st_uid != dir.st_uid))
            return {path, QStringLiteral("%1 is a link that another user (%2) put there; it is not followed.")
                              .arg(shown(path), userName(st.st_uid))};
        char target[PATH_MAX];
#ifdef O_PATH
        const ssize_t n = ::readlinkat(link.get(), "", target, sizeof target);
#else
        const ssize_t n = ::readlink(encoded.constData(), target, sizeof target);
#endif
        if (n < 0 || n == ssize_t(sizeof target))
            return {path, systemErrorText(n < 0 ? errno : ENAMETOOLONG)};
        const QByteArray next(target, n);
        path = next.startsWith('/') ? next : folder + '/' + next;
    }
}

// "/dev/null, which REGISTER.ADV leads to, is a device": what stands where the file would go.
QString notRegularReason(const QByteArray &named, const QByteArray &target, const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a link, which is not followed; only a regular file is replaced.")
            .arg(shown(target));
    const QString what = S_ISFIFO(st.st_mode)                         ? QStringLiteral("a pipe (FIFO)")
                         : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("a device")
                         : S_ISSOCK(st.st_mode)                       ? QStringLiteral("a socket")
                                                                      : QStringLiteral("no regular file");
    const QString shownTarget = shown(target);
    const QString place =
        named == target ? shownTarget : QStringLiteral("%1, which %2 leads to,").arg(shownTarget, shown(named));
    return QStringLiteral("%1 is %2; only a regular file is replaced.").arg(place, what);
}

// The new file takes the old one's owner, group and permissions, as an editor keeps them on
// save: root writing for another user must not take the file away from its owner. Where the
// process may not give the file away (anyone but root), it keeps its own owner, and the group
// where it is no member of the old one. Set-user-id and set-group-id bits never pass to a file
// this program made. False with errno where the permissions cannot be set.
bool keepOwnerAndMode(int fd, const struct stat &old)
{
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupKept = ::fchown(fd, uid_t(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) == 0;
}

int syncData(int fd)
{
#if defined(__APPLE__)
    return ::fsync(fd);  // no fdatasync there
#else
    return ::fdatasync(fd);
#endif
}

QByteArray randomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, '\0');
    for (char &ch : suffix)
        ch = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return suffix;
}

#ifdef O_TMPFILE
// Gives the complete unnamed file a name in the folder; false with errno set if it cannot.
bool linkUnnamed(int fd, int dirFd, const QByteArray &name)
{
    if (::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // Without the right to link by handle, through its name in /proc.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

// The new file, being written: unnamed where the file system can (nothing is left behind
// whatever happens to the program before it is complete), else under a temporary name beside
// the old one.
class NewFile {
public:
    NewFile(int dirFd, const QByteArray &name, NewFileKind kind, mode_t mode) : dirFd_(dirFd), name_(name)
    {
#ifdef O_TMPFILE
        if (kind == NewFileKind::UnnamedWherePossible) {
            fd_.reset(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (fd_ || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
                return;
        }
#else
        Q_UNUSED(kind);
#endif
        for (int attempt = 0; attempt < 100 && !fd_; ++attempt) {
            temporary_ = name + '.' + randomSuffix();
            fd_.reset(
                ::openat(dirFd, temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!fd_ && errno != EEXIST)
                break;
        }
        if (!fd_)
            temporary_.clear();
    }
    ~NewFile()
    {
        fd_.reset();
        if (!temporary_.isEmpty())
            ::unlinkat(dirFd_, temporary_.constData(), 0);
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    int fd() const
    {
        return fd_.get();
    }

    // Puts the complete file in the old one's place; errno says why not.
    bool replaceOld()
    {
#ifdef O_TMPFILE
        if (temporary_.isEmpty()) {
            // Where there is no old file, the name is given at once, and nothing else is named.
            if (linkUnnamed(fd_.get(), dirFd_, name_)) {
                closeFile();
                return true;
            }
            if (errno != EEXIST)
                return false;
            for (int attempt = 0; attempt < 100 && temporary_.isEmpty(); ++attempt) {
                const QByteArray candidate = name_ + '.' + randomSuffix();
                if (linkUnnamed(fd_.get(), dirFd_, candidate))
                    temporary_ = candidate;
                else if (errno != EEXIST)
                    return false;
            }
            if (temporary_.isEmpty())
                return false;
        }
#endif
        if (::renameat(dirFd_, temporary_.constData(), dirFd_, name_.constData()) != 0)
            return false;
        temporary_.clear();
        closeFile();
        return true;
    }

private:
    // The data is on disk already (flushed before it took a name), so closing cannot lose it.
    void closeFile()
    {
        fd_.reset();
    }

    int dirFd_;
    QByteArray name_;
    QByteArray temporary_;
    UniqueFd fd_;
};

}  // namespace

FileResult replaceFile(const QByteArray &path, const QByteArray &bytes, FileAccess access, LinkAtPath links)
{
    return detail::replaceFileWith(path, bytes, NewFileKind::UnnamedWherePossible, access, links);
}

FileResult detail::replaceFileWith(const QByteArray &path, const QByteArray &bytes, NewFileKind kind, FileAccess access,
                                   LinkAtPath links)
{
    // A link that is not to be followed is left where it is: the look at the name below, which
    // follows nothing, refuses it, and a link put there after that look is what the rename
    // replaces, never what it leads to.
    const Resolved target = links == LinkAtPath::Refuse ? Resolved{path, {}} : resolveLinks(path);
    if (!target.refusal.isEmpty())
        return {false, target.refusal};
    const QByteArray folder = folderOfName(target.path);
    const QByteArray name = nameInFolder(target.path);

    const UniqueFd dir(::open(folder.constData(), kLookOnly | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return {false, folderReason(folder, errno)};

    struct stat old {};
    const bool exists = ::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return {false, systemErrorText(EISDIR)};
    // Only a regular file is replaced: a pipe or a device (/dev/null, behind a link) would be
    // destroyed by a file in its place.
    if (exists && !S_ISREG(old.st_mode))
        return {false, notRegularReason(path, target.path, old)};
    // A file the user marked read-only stays untouched, also for a user whom the system would
    // let replace it; so does a file the user may not write (another user's).
    if (exists && S_ISREG(old.st_mode)) {
        if (!(old.st_mode & S_IWUSR))
            return {false, QStringLiteral("The file is read-only.")};
        if (::faccessat(dir.get(), name.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
            return {false, QStringLiteral("The file cannot be written (%1).").arg(systemErrorText(EACCES))};
    }

    const bool userAlone = access == FileAccess::UserAlone;
    NewFile file(dir.get(), name, kind, userAlone ? S_IRUSR | S_IWUSR : 0666);
    if (file.fd() < 0)
        return {false, folderReason(folder, errno)};
    // A file for the user alone is so whatever the old one was, and whatever the umask left.
    if (userAlone ? ::fchmod(file.fd(), S_IRUSR | S_IWUSR) != 0 : exists && !keepOwnerAndMode(file.fd(), old))
        return {false, systemErrorText(errno)};
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.fd(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {false, writeReason(folder, n < 0 ? errno : EIO)};
        written += n;
    }
    // On disk before it replaces the old file, and whole: what is on disk, not what was handed
    // over, decides whether the previous file may go.
    struct stat onDisk {};
    if ((syncData(file.fd()) != 0 && errno != EINVAL) || ::fstat(file.fd(), &onDisk) != 0)
        return {false, writeReason(folder, errno)};
    if (onDisk.st_size != bytes.size())
        return {false, QStringLiteral("The file was not written whole.")};
    if (!file.replaceOld()) {
        const int error = errno;
        if (exists && error == EPERM)
            return {false, fileInTheWayReason(target.path, dir.get(), name, old)};
        return {false, folderReason(folder, error)};
    }
    return {};
}

}  // namespace padrune::platform
