// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_name.h"
#include "platform/read_file.h"

#include <QFile>

namespace padrune::platform {

QByteArray fileNameBytes(const QString &name)
{
    return QFile::encodeName(name);
}

QString fileNameText(const QByteArray &bytes)
{
    return QFile::decodeName(bytes);
}

bool isAbsoluteFileName(const QByteArray &bytes)
{
    return bytes.startsWith('/');
}

QByteArray absoluteFileName(const QByteArray &bytes)
{
    // A relative name is put after the working folder before the parts are cleaned.
    const QByteArray whole = isAbsoluteFileName(bytes) ? bytes : workingFolder() + '/' + bytes;
    QList<QByteArray> parts;
    for (const QByteArray &part : whole.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // ".." takes off the part before it, and at the root nothing: from "/home", "a/./b/../c"
        // gives "/home/a/c", "/../x" gives "/x".
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    // No parts left gives "/".
    return '/' + parts.join('/');
}

bool sameFileName(const QByteArray &a, const QByteArray &b)
{
    // Byte for byte: names differing only in letter case are different files.
    return a == b;
}

QList<QByteArray> commandLineArguments(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

}  // namespace padrune::platform
