// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/detail/replace_file_seam.h"
#include "platform/file_name.h"
#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "replace_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>
#include <winioctl.h>

namespace padrune::platform {

namespace {

// As many links in a row as Windows itself follows.
constexpr int kMaxLinks = 63;

// Paths handed to the system are whole: Windows takes relative ones against the process's
// working folder, which every call must then agree on (and Wine's ReplaceFileW takes none).
QString native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// Why no new file can be made in the folder, in words the user can act on.
QString folderReason(const QString &folder, DWORD error)
{
    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(native(folder))));
    if (error != ERROR_FILENAME_EXCED_RANGE &&
        (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)))
        return QStringLiteral("The folder %1 no longer exists.").arg(native(folder));
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
        return QStringLiteral("The folder %1 cannot be written. %2").arg(native(folder), windowsErrorReason(error));
    return windowsErrorReason(error);
}

// Why the new file could not be written or flushed, and where the disk is full, which
// folder's.
QString writeReason(const QString &folder, DWORD error)
{
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return QStringLiteral(
                   "The disk of the folder %1 is full; make room on it, or choose another disk, and try "
                   "again.")
            .arg(native(folder));
    return windowsErrorReason(error);
}

// The owner of what the handle leads to, as a copy of its SID; empty if it cannot be read.
std::vector<BYTE> ownerOf(HANDLE handle)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> copy;
    if (owner && ::IsValidSid(owner)) {
        const auto *bytes = static_cast<const BYTE *>(owner);
        copy.assign(bytes, bytes + ::GetLengthSid(owner));
    }
    ::LocalFree(descriptor);
    return copy;
}

std::vector<BYTE> currentUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
    const auto *bytes = static_cast<const BYTE *>(sid);
    return {bytes, bytes + ::GetLengthSid(sid)};
}

QString accountName(std::vector<BYTE> &sid)
{
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameLength = 256;
    DWORD domainLength = 256;
    SID_NAME_USE use;
    if (::LookupAccountSidW(nullptr, sid.data(), name, &nameLength, domain, &domainLength, &use))
        return QString::fromWCharArray(name, int(nameLength));
    wchar_t *text = nullptr;
    if (!::ConvertSidToStringSidW(sid.data(), &text))
        return QStringLiteral("unknown");
    const QString shown = QString::fromWCharArray(text);
    ::LocalFree(text);
    return shown;
}

// What a symbolic link holds (the system's headers keep this layout to drivers).
struct SymbolicLinkData {
    DWORD ReparseTag;
    WORD ReparseDataLength;
    WORD Reserved;
    WORD SubstituteNameOffset;
    WORD SubstituteNameLength;
    WORD PrintNameOffset;
    WORD PrintNameLength;
    ULONG Flags;
    WCHAR PathBuffer[1];
};

// Where the symbolic link leads, as it names it; empty with the error set if it cannot be read.
QString linkTarget(HANDLE link, bool &relative)
{
    std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    if (!::DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(), DWORD(buffer.size()), &size,
                           nullptr))
        return {};
    const auto *data = reinterpret_cast<const SymbolicLinkData *>(buffer.data());
    if (data->ReparseTag != IO_REPARSE_TAG_SYMLINK) {
        ::SetLastError(ERROR_NOT_A_REPARSE_POINT);
        return {};
    }
    relative = data->Flags & SYMLINK_FLAG_RELATIVE;
    QString target = QString::fromWCharArray(data->PathBuffer + data->SubstituteNameOffset / sizeof(WCHAR),
                                             int(data->SubstituteNameLength / sizeof(WCHAR)));
    // The system's own spelling of a whole path: \??\C:\... or \??\UNC\server\share\...
    if (target.startsWith(QLatin1String("\\??\\UNC\\")))
        target = QStringLiteral("\\\\") + target.mid(8);
    else if (target.startsWith(QLatin1String("\\??\\")))
        target = target.mid(4);
    return target;
}

// What the user may have given the old file, which the new one keeps: ReplaceFileW does so
// itself, Wine's loses them, and a plain rename (the fallback) never had them.
void keepAttributes(const QString &path, DWORD old)
{
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    constexpr DWORD kSettable = kKept | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_TEMPORARY;
    const DWORD now = ::GetFileAttributesW(wide(systemPath(native(path))));
    if (now == INVALID_FILE_ATTRIBUTES || (now & kKept) == (old & kKept))
        return;
    const DWORD wanted = (now & kSettable & ~kKept) | (old & kKept);
    ::SetFileAttributesW(wide(systemPath(native(path))), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

struct Resolved {
    QString path;
    QString refusal;
};

// Follows the symbolic links at the path to the name that is to be replaced. A link is
// followed only when it belongs to the user or to the owner of the folder it sits in: in a
// folder that others may write, anyone could plant one that leads to a file of the user's
// elsewhere. Other reparse points are no links: a file kept in the cloud, deduplicated or
// compressed by the system is the user's file itself.
Resolved resolveLinks(QString path)
{
    const std::vector<BYTE> user = currentUser();
    for (int hops = 0;; ++hops) {
        const UniqueHandle link(::CreateFileW(wide(systemPath(native(path))), FILE_READ_ATTRIBUTES | READ_CONTROL,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                              nullptr));
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!link || !::GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
            !(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || tag.ReparseTag != IO_REPARSE_TAG_SYMLINK)
            return {path, {}};  // a file, or nothing yet; writing says what is wrong
        if (hops == kMaxLinks)
            return {path, windowsErrorReason(ERROR_CANT_RESOLVE_FILENAME)};
        const QString folder = QFileInfo(path).absolutePath();
        const UniqueHandle dir(::CreateFileW(wide(systemPath(native(folder))), READ_CONTROL,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!dir)
            return {path, folderReason(folder, ::GetLastError())};
        std::vector<BYTE> owner = ownerOf(link.get());
        if (owner.empty() || (owner != user && owner != ownerOf(dir.get())))
            return {path, QStringLiteral("%1 is a link that another user (%2) put there; it is not followed.")
                              .arg(QDir::toNativeSeparators(path), accountName(owner))};
        bool relative = false;
        const QString target = linkTarget(link.get(), relative);
        if (target.isEmpty())
            return {path, windowsErrorReason(::GetLastError())};
        path =
            relative ? QDir(folder).filePath(QDir::fromNativeSeparators(target)) : QDir::fromNativeSeparators(target);
    }
}

// The path itself, where no link stands at it: a symbolic link or a junction there is refused,
// as the POSIX side refuses a link where it is not to be followed. Other reparse points are the
// user's files themselves, as above.
Resolved refusingLinks(const QString &path)
{
    const UniqueHandle handle(::CreateFileW(
        wide(systemPath(native(path))), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (handle && ::GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
        return {path, QStringLiteral("%1 is a link, which is not followed; only a regular file is replaced.")
                          .arg(QDir::toNativeSeparators(path))};
    return {path, {}};
}

QString randomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix.append(QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]));
    return suffix;
}

// The new file, being written under a temporary name beside the old one; removed unless it
// took the old one's place.
class NewFile {
public:
    explicit NewFile(const QString &target)
    {
        for (int attempt = 0; attempt < 100 && !handle_; ++attempt) {
            name_ = systemPath(native(target) + QLatin1Char('.') + randomSuffix());
            handle_.reset(
                ::CreateFileW(wide(name_), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            error_ = handle_ ? ERROR_SUCCESS : ::GetLastError();
            if (!handle_ && error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                break;
        }
        if (!handle_)
            name_.clear();
    }
    ~NewFile()
    {
        handle_.reset();
        if (!name_.isEmpty())
            ::DeleteFileW(wide(name_));
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    HANDLE handle() const { return handle_.get(); }
    DWORD error() const { return error_; }

    // Closes the complete file, which is on disk already, and puts it in the old one's place;
    // GetLastError() says why not. ReplaceFileW keeps what the old file had that a new one
    // would not: its attributes, its security, its creation time.
    bool replaceOld(const QString &target, bool exists)
    {
        handle_.reset();
        const QString targetName = systemPath(native(target));
        bool done = false;
        if (exists) {
            done = ::ReplaceFileW(wide(targetName), wide(name_), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                  nullptr);
            // A file system without it (some network shares): a plain rename, written through.
            if (!done && (::GetLastError() == ERROR_INVALID_FUNCTION || ::GetLastError() == ERROR_NOT_SUPPORTED))
                done = ::MoveFileExW(wide(name_), wide(targetName), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        } else {
            // Never over a file that appeared meanwhile: that one would lose what ReplaceFileW keeps.
            done = ::MoveFileExW(wide(name_), wide(targetName), MOVEFILE_WRITE_THROUGH);
            if (!done && ::GetLastError() == ERROR_ALREADY_EXISTS)
                done = ::ReplaceFileW(wide(targetName), wide(name_), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                      nullptr);
        }
        if (done)
            name_.clear();
        return done;
    }

private:
    QString name_;
    UniqueHandle handle_;
    DWORD error_ = ERROR_SUCCESS;
};

}  // namespace

FileResult replaceFile(const QByteArray &path, const QByteArray &bytes, FileAccess access, LinkAtPath links)
{
    return detail::replaceFileWith(path, bytes, detail::NewFileKind::UnnamedWherePossible, access, links);
}

// Windows has no unnamed files: the new file always has a temporary name while it is written.
// A file for the user alone lies in a folder of the user's own (local application data), which
// gives it the user's security.
FileResult detail::replaceFileWith(const QByteArray &pathBytes, const QByteArray &bytes, NewFileKind, FileAccess,
                                   LinkAtPath links)
{
    const QString path = fileNameText(pathBytes);
    const Resolved target = links == LinkAtPath::Refuse ? refusingLinks(path) : resolveLinks(path);
    if (!target.refusal.isEmpty())
        return {false, target.refusal};
    const QString folder = QFileInfo(target.path).absolutePath();

    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(native(target.path))));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {false, systemErrorText(EISDIR)};
    if (exists) {
        // A file the user marked read-only stays untouched, also where the system would let it
        // be replaced; so does a file the user may not write, or one another program holds
        // open without letting it go.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return {false, QStringLiteral("The file is read-only.")};
        const UniqueHandle old(::CreateFileW(wide(systemPath(native(target.path))), GENERIC_WRITE | DELETE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!old) {
            const DWORD error = ::GetLastError();
            return {false, windowsErrorReason(error)};
        }
    } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
        return {false, folderReason(folder, error)};
    }

    NewFile file(target.path);
    if (!file.handle())
        return {false, folderReason(folder, file.error())};
    for (qsizetype written = 0; written < bytes.size();) {
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - written, qsizetype(1) << 30));
        DWORD n = 0;
        if (!::WriteFile(file.handle(), bytes.constData() + written, chunk, &n, nullptr))
            return {false, writeReason(folder, ::GetLastError())};
        if (n == 0)
            return {false, QStringLiteral("The file was not written whole.")};
        written += n;
    }
    // On disk before it replaces the old file, and whole: what is on disk, not what was handed
    // over, decides whether the previous file may go.
    LARGE_INTEGER onDisk{};
    if (!::FlushFileBuffers(file.handle()) || !::GetFileSizeEx(file.handle(), &onDisk))
        return {false, writeReason(folder, ::GetLastError())};
    if (onDisk.QuadPart != bytes.size())
        return {false, QStringLiteral("The file was not written whole.")};
    if (!file.replaceOld(target.path, exists))
        return {false, folderReason(folder, ::GetLastError())};
    if (exists)
        keepAttributes(target.path, attributes);
    return {};
}

}  // namespace padrune::platform
