// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_name.h"

#include <QDir>

#include <shellapi.h>
#include <windows.h>

namespace padrune::platform {

QByteArray fileNameBytes(const QString &name)
{
    return name.toUtf8();
}

QString fileNameText(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

bool isAbsoluteFileName(const QByteArray &bytes)
{
    return QDir::isAbsolutePath(fileNameText(bytes));
}

// argv holds the ANSI code page's spelling, with '?' for what it lacks: the wide command line
// is the one that names every file.
QList<QByteArray> commandLineArguments(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    int count = 0;
    wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) {
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]).toUtf8());
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]).toUtf8());
    ::LocalFree(wide);
    return arguments;
}

}  // namespace padrune::platform
