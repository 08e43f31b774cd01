// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "platform/unique_fd.h"
#include "platform/user_name.h"
#include "read_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace padrune::platform {

namespace {

constexpr int kOpenToRead = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray procName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The name the system has for what the descriptor is open on: through /proc where there is
// one, else the name given with its links resolved.
QByteArray nameOf(int fd, const QByteArray &given)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(procName(fd).constData(), buffer, sizeof buffer);
    if (n > 0 && n < ssize_t(sizeof buffer))
        return QByteArray(buffer, n);
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(given.constData(), nullptr), &std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

// The folder the open file lies in, checked: its name there must still lead to this very file.
// A file removed meanwhile, or one that never had a name in a folder (a pipe, a memory file),
// has none.
QByteArray folderOf(int fd, const struct stat &opened, const QByteArray &given)
{
    const QByteArray name = nameOf(fd, given);
    const qsizetype slash = name.lastIndexOf('/');
    if (!name.startsWith('/') || slash < 0)
        return {};
    struct stat there {};
    if (::stat(name.constData(), &there) != 0 || !sameFile(there, opened))
        return {};
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

FileRead failed(QString reason)
{
    FileRead out;
    out.reason = std::move(reason);
    return out;
}

FileRead failedWith(int error)
{
    return failed(systemErrorText(error));
}

// What a name leads to that is no regular file.
FileRead notRegular(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return failedWith(EISDIR);
    return failed(QStringLiteral("It is not a regular file."));
}

FileRead tooLarge()
{
    FileRead out;
    out.outcome = FileRead::Outcome::TooLarge;
    return out;
}

// What the user's own files alone may be: no link, and the user's.
FileRead notTheUsersOwn(const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return failed(QStringLiteral("It is a link, which is not followed."));
    return failed(QStringLiteral("It belongs to another user (%1).").arg(userName(st.st_uid)));
}

bool usersOwn(const struct stat &st)
{
    return !S_ISLNK(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

FileRead readRegularFile(const QByteArray &path, qint64 maxBytes, FileTrust trust)
{
    const bool ownOnly = trust == FileTrust::UsersOwnOnly;
    const int noFollow = ownOnly ? O_NOFOLLOW : 0;
    UniqueFd fd;
    struct stat looked {};
    bool lookedAt = false;
#ifdef O_PATH
    // Looked at through a handle that opens nothing, then that same file opened through the
    // handle's name in /proc: the name is followed once, and a pipe or device never opened.
    {
        const UniqueFd look(::open(path.constData(), O_PATH | O_CLOEXEC | noFollow));
        if (!look)
            return failedWith(errno);
        if (::fstat(look.get(), &looked) != 0)
            return failedWith(errno);
        if (ownOnly && !usersOwn(looked))
            return notTheUsersOwn(looked);
        if (!S_ISREG(looked.st_mode))
            return notRegular(looked);
        lookedAt = true;
        fd.reset(::open(procName(look.get()).constData(), kOpenToRead));
    }
#endif
    // Without /proc (or O_PATH), by the name again; the check on the open file below says
    // whether it is still what was looked at.
    if (!fd)
        fd.reset(::open(path.constData(), kOpenToRead | noFollow));
    if (!fd && ownOnly && errno == ELOOP)
        return failed(QStringLiteral("It is a link, which is not followed."));
    if (!fd)
        return failedWith(errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return failedWith(errno);
    if (ownOnly && !usersOwn(opened))
        return notTheUsersOwn(opened);
    if (!S_ISREG(opened.st_mode))
        return notRegular(opened);
    if (lookedAt && !sameFile(looked, opened))
        return failed(QStringLiteral("The file was replaced while it was opened."));
    if (opened.st_size > maxBytes)
        return tooLarge();

    FileRead out;
    out.bytes.reserve(qsizetype(opened.st_size));
    // Read in pieces until the end, however long it has grown since it was looked at; one byte
    // past the limit is enough to know it is too large.
    char piece[16384];
    for (;;) {
        // Never more than one byte past the limit. The checked read of the C library guards
        // the buffer, as the count is known only here.
        const qint64 room = maxBytes + 1 - out.bytes.size();
        const ssize_t n = ::read(fd.get(), piece, size_t(std::min<qint64>(qint64(sizeof piece), room)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failedWith(errno);
        if (n == 0)
            break;
        if (out.bytes.size() + n > maxBytes)
            return tooLarge();
        out.bytes.append(piece, n);
    }
    out.folder = folderOf(fd.get(), opened, path);
    out.outcome = FileRead::Outcome::Read;
    return out;
}

FileLookup lookUpFile(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return {FileLookup::Outcome::There, {}};
    if (errno == ENOENT || errno == ENOTDIR)
        return {FileLookup::Outcome::Gone, {}};
    return {FileLookup::Outcome::NotKnown, systemErrorText(errno)};
}

bool changeWorkingFolder(const QByteArray &folder, QString *reason)
{
    if (::chdir(folder.constData()) == 0)
        return true;
    if (reason)
        *reason = systemErrorText(errno);
    return false;
}

QByteArray workingFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

}  // namespace padrune::platform
