// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_name.h"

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

QList<QByteArray> commandLineArguments(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

}  // namespace padrune::platform
