// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "self_run.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace padrune::test {

::testing::AssertionResult runSelf(const QString &filter, const QProcessEnvironment &changes, int timeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : changes.keys())
        environment.insert(name, changes.value(name));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!run.waitForStarted(30000))
        return ::testing::AssertionFailure()
               << "could not start " << filter.toStdString() << ": " << run.errorString().toStdString();
    const bool ended = QTest::qWaitFor([&run] { return run.state() == QProcess::NotRunning; }, timeoutMs);
    if (!ended) {
        run.kill();
        run.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(run.readAll());
    // A filter that names nothing, or cases that all skipped, pass nothing.
    const bool ranCases =
        output.contains(QLatin1String("[  PASSED  ]")) && !output.contains(QLatin1String("[  PASSED  ] 0 tests"));
    if (ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && ranCases)
        return ::testing::AssertionSuccess();
    QStringList changed;
    for (const QString &name : changes.keys())
        changed.append(name + QLatin1Char('=') + changes.value(name));
    return ::testing::AssertionFailure() << filter.toStdString() << " with "
                                         << changed.join(QLatin1Char(' ')).toStdString()
                                         << (ended ? "" : " did not end in time") << ":\n"
                                         << output.toStdString();
}

}  // namespace padrune::test
