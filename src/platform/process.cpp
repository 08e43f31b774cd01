// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace padrune::platform {

QString executableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void tellStandardError(const QString &text)
{
    const QString line = executableBaseName() + QStringLiteral(": ") + text + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace padrune::platform
