// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_folder.h"
#include "platform/file_name.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>

namespace padrune::platform {

QString userDataFolder()
{
    // %LOCALAPPDATA%: the user's own on this machine, roaming nowhere.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Padrune");
}

QString untrustedFolder(const QString &path)
{
    // A path whose attributes cannot be read counts as none yet: empty then means missing or
    // usable.
    const DWORD attributes = ::GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    // Reparse points take in symbolic links and junctions alike.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return QStringLiteral("%1 is a link, which is not followed").arg(QDir::toNativeSeparators(path));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(path));
    // No owner check, unlike on POSIX.
    return {};
}

QString makePrivateFolder(const QString &path)
{
    if (QString why = untrustedFolder(path); !why.isEmpty())
        return why;
    // mkpath makes the parent folders too, and a folder already in place is no failure.
    if (!QDir().mkpath(path))
        return QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(path));
    // Looked at again after making, so that a link put there meanwhile is still refused.
    return untrustedFolder(path);
}

}  // namespace padrune::platform
