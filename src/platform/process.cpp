// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include "system_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace padrune::platform {

QString executableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void tellStandardError(const QString &text)
{
    const QString line = executableBaseName() + QStringLiteral(": ") + text + QLatin1Char('\n');
    // A failure leaves the stream's error mark, which exitStatus() reads at the end: there is no
    // one to tell it to now.
    (void)std::fputs(line.toLocal8Bit().constData(), stderr);
    (void)std::fflush(stderr);
}

int exitStatus(int status, const QString &programName, int lostStatus)
{
    bool lost = false;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int why = errno;
    if ((!flushed || std::ferror(stdout)) && streamLeadsSomewhere(stdout)) {
        lost = true;
        // The reason is known where the last write failed here; an earlier one left only the mark.
        QString line = programName + QStringLiteral(": write error");
        if (!flushed && why != 0)
            line += QStringLiteral(": ") + systemErrorText(why);
        (void)std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);  // its mark is read below
    }
    if ((std::fflush(stderr) != 0 || std::ferror(stderr)) && streamLeadsSomewhere(stderr))
        lost = true;
    return lost ? lostStatus : status;
}

bool lostToClosedStreams(bool output, bool error, const QString &programName)
{
    const bool outputLost = output && !streamLeadsSomewhere(stdout);
    const bool errorLost = error && !streamLeadsSomewhere(stderr);
    if (outputLost && streamLeadsSomewhere(stderr)) {
        // In the words of a write to a closed stream, as command-line programs say it.
        const QString line = programName + QStringLiteral(": write error: ") + systemErrorText(EBADF);
        (void)std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    }
    return outputLost || errorLost;
}

}  // namespace padrune::platform
