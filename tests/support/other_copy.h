// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "test_paths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace padrune::test {

// A copy of the single-copy guard in another process (support/lock_holder.cpp), as a user would
// start the program twice; optionally started by a tracer (tracer, then its arguments).
class OtherCopy {
public:
    explicit OtherCopy(const QString &lockPath, const QString &tracer = {}, const QStringList &tracerArgs = {})
    {
        // The leak check at exit cannot run under a tracer.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(env);
        if (tracer.isEmpty())
            process.start(QStringLiteral(PADRUNE_LOCK_HOLDER), {lockPath});
        else
            process.start(tracer, tracerArgs + QStringList{QStringLiteral(PADRUNE_LOCK_HOLDER), lockPath});
    }
    ~OtherCopy()
    {
        process.kill();
        process.waitForFinished();
    }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    // What the copy made of the guard: "locked", "unguarded" or "refused"; empty if it said
    // nothing within the time a start may take at most.
    QByteArray outcome()
    {
        if (said.isEmpty() && process.waitForStarted() && (process.canReadLine() || process.waitForReadyRead(30000)))
            said = process.readLine().trimmed();
        return said;
    }
    bool runs() { return outcome() == QByteArray("locked"); }

    QProcess process;
    QByteArray said;
};

}  // namespace padrune::test
