// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/handover.h"
#include "test_paths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

namespace padrune::test {

// The other end of a handover in a process of its own (support/handover_peer.cpp): a start
// that hands a name over, a copy that listens, or one that never answers. Optionally run as
// another user, through a program that makes it so (setpriv and its arguments).
class HandoverPeer {
public:
    explicit HandoverPeer(const QStringList &arguments, const QStringList &asUser = {})
    {
        // The leak check at exit cannot run as another user.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(env);
        if (asUser.isEmpty())
            process.start(QStringLiteral(PADRUNE_HANDOVER_PEER), arguments);
        else
            process.start(asUser.front(),
                          asUser.mid(1) + QStringList{QStringLiteral(PADRUNE_HANDOVER_PEER)} + arguments);
    }
    ~HandoverPeer()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
    }
    HandoverPeer(const HandoverPeer &) = delete;
    HandoverPeer &operator=(const HandoverPeer &) = delete;

    // The next line the peer says, the event loop running meanwhile (for a listener in the
    // test's own process to serve); empty if none comes within the time a start may take.
    QByteArray line()
    {
        if (!QTest::qWaitFor([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
                             30000))
            return {};
        return process.readLine().trimmed();
    }

    QProcess process;
};

// The running copy's end, in the test's own process, with the names it was handed.
struct RunningCopy {
    explicit RunningCopy(const QString &address)
        : listener(address, [this](const QByteArray &path) { received.append(path); })
    {}
    platform::HandoverListener listener;
    QList<QByteArray> received;
};

}  // namespace padrune::test
