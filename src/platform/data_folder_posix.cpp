// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_folder.h"
#include "platform/system_error.h"
#include "platform/user_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace padrune::platform {

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/padrune");
}

QString untrustedFolder(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("%1 (%2)").arg(path, systemErrorText(errno));
    // A link could lead anywhere, also into another user's hands.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a link, which is not followed").arg(path);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user (%2)").arg(path, userName(st.st_uid));
    return {};
}

QString makePrivateFolder(const QString &path)
{
    if (QString why = untrustedFolder(path); !why.isEmpty())
        return why;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        // Made by an older program, or by hand, for everybody to read: the user's alone now.
        if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
            return QStringLiteral("%1 cannot be made the user's alone (%2)").arg(path, systemErrorText(errno));
        return {};
    }
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return QStringLiteral("%1 cannot be made").arg(parent);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("%1 cannot be made (%2)").arg(path, systemErrorText(errno));
    // Made meanwhile by someone else: looked at as any folder found in place.
    return untrustedFolder(path);
}

}  // namespace padrune::platform
