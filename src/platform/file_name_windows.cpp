// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_name.h"

#include <QDir>
#include <QFileInfo>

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

// Every name is text on Windows: Qt's words for it serve.
QByteArray absoluteFileName(const QByteArray &bytes)
{
    return fileNameBytes(QDir::cleanPath(QFileInfo(fileNameText(bytes)).absoluteFilePath()));
}

bool sameFileName(const QByteArray &a, const QByteArray &b)
{
    return fileNameText(a).compare(fileNameText(b), Qt::CaseInsensitive) == 0;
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
