// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Handing a file over to the running copy, on either system: the running copy here, the start
// in a process of its own, as a user starts the program a second time.
#include "platform/handover.h"

#include "support/handover_peer.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace padrune::platform {
namespace {

using namespace std::chrono_literals;
using test::HandoverPeer;

QString addressIn(const QTemporaryDir &dir)
{
    return handoverAddress(dir.filePath(QStringLiteral("padrune.lock")));
}

TEST(Handover, EachStartsNameArrivesWholeAndIsAnsweredInTurn)
{
    QTemporaryDir dir;
    test::RunningCopy running(addressIn(dir));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();

    QList<QByteArray> names{
        QDir(dir.path()).filePath(QStringLiteral("\u03c0\u03c4\u03ae\u03c3\u03b7/F 4.adv")).toUtf8(),
        QDir(dir.path()).filePath(QStringLiteral("a.adv")).toUtf8()};
#ifndef _WIN32
    names.append(QFile::encodeName(dir.path()) + "/caf\xe9.adv");  // no valid text: bytes as they are
#endif
    for (const QByteArray &name : names) {
        HandoverPeer start(
            {QStringLiteral("send"), addressIn(dir), QString::fromLatin1(name.toHex()), QStringLiteral("5000")});
        EXPECT_EQ(start.line(), QByteArray("taken")) << name.constData();
    }
    EXPECT_EQ(running.received, names);
}

TEST(Handover, WithNothingListeningTheStartHearsSoAtOnce)
{
    QTemporaryDir dir;
    const Handover handover = handOver(addressIn(dir), "/games/a.adv", 5000ms);
    EXPECT_EQ(handover.outcome, Handover::Outcome::Failed);
    EXPECT_TRUE(handover.reason.startsWith(QStringLiteral("nothing takes files at "))) << handover.reason.toStdString();
}

// A copy held up (a box of its own open for hours, a debugger) lets the start go at its
// deadline: the start waits for nobody longer than that.
TEST(Handover, ACopyThatDoesNotAnswerLetsTheStartGoAtTheDeadline)
{
    QTemporaryDir dir;
    HandoverPeer heldUp({QStringLiteral("deaf"), addressIn(dir)});
    ASSERT_EQ(heldUp.line(), QByteArray("listening"));
    const Handover handover = handOver(addressIn(dir), "/games/a.adv", 300ms);
    EXPECT_EQ(handover.outcome, Handover::Outcome::NoAnswer) << handover.reason.toStdString();
}

// What a message may be: the greeting, an absolute name, one zero byte at the end; anything
// else is refused as soon as it shows, however it goes on.
TEST(Handover, OnlyAGreetingAndAnAbsoluteNameAreTaken)
{
    const QByteArray greeting(detail::kHandoverGreeting);
#ifdef _WIN32
    const QByteArray absolute = "C:/games/a.adv";
#else
    const QByteArray absolute = "/games/a.adv";
#endif
    struct Case {
        const char *label;
        QByteArray message;
        bool complete;
        QByteArray name;
    };
    for (const Case &c : {
             Case{"whole", greeting + absolute + '\0', true, absolute},
             Case{"halfOfTheGreeting", greeting.left(5), false, {}},
             Case{"nameNotYetEnded", greeting + absolute, false, {}},
             Case{"anotherProgram", "GET / HTTP/1.1\r\n", true, {}},
             Case{"relativeName", greeting + "a.adv" + '\0', true, {}},
             Case{"emptyName", greeting + '\0', true, {}},
             Case{"moreAfterTheEnd", greeting + absolute + '\0' + "more", true, {}},
             Case{"tooLong", greeting + '/' + QByteArray(detail::kMaxHandedOverName, 'a'), true, {}},
         }) {
        bool complete = false;
        EXPECT_EQ(detail::handedOverName(c.message, &complete), c.name) << c.label;
        EXPECT_EQ(complete, c.complete) << c.label;
    }
}

// The running copy says at once whether it can open the file: a start told it cannot hears
// why, and nothing is opened.
TEST(Handover, AFileTheRunningCopyCannotOpenIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    QList<QByteArray> received;
    HandoverListener listener(
        addressIn(dir), [&received](const QByteArray &path) { received.append(path); },
        [](const QByteArray &path) {
            return path.endsWith("gone.adv") ? QStringLiteral("No such file or directory") : QString();
        });
    ASSERT_TRUE(listener.listen()) << listener.problem().toStdString();
    const QByteArray gone = QDir(dir.path()).filePath(QStringLiteral("gone.adv")).toUtf8();
    const QByteArray there = QDir(dir.path()).filePath(QStringLiteral("there.adv")).toUtf8();

    const Handover refused = handOver(addressIn(dir), gone, 5000ms);
    const Handover taken = handOver(addressIn(dir), there, 5000ms);

    EXPECT_EQ(refused.outcome, Handover::Outcome::Refused);
    EXPECT_EQ(refused.reason, QStringLiteral("No such file or directory"));
    EXPECT_EQ(taken.outcome, Handover::Outcome::Taken) << taken.reason.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&received] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QList<QByteArray>{there});
}

// A start that gave up waiting (the running copy held up for longer than the start waits) has
// told its user so: when the running copy gets to its message later, nothing is opened. The
// next start, served after it, is.
TEST(Handover, AFileWhoseStartGaveUpIsNotOpenedLater)
{
    QTemporaryDir dir;
    test::RunningCopy running(addressIn(dir));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
    const QByteArray late = QDir(dir.path()).filePath(QStringLiteral("late.adv")).toUtf8();
    const QByteArray next = QDir(dir.path()).filePath(QStringLiteral("next.adv")).toUtf8();

    // The running copy's event loop does not run while the start waits: it is held up.
    HandoverPeer gaveUp(
        {QStringLiteral("send"), addressIn(dir), QString::fromLatin1(late.toHex()), QStringLiteral("300")});
    ASSERT_TRUE(gaveUp.process.waitForFinished(30000));
    EXPECT_EQ(gaveUp.process.readAll().trimmed(), QByteArray("no answer"));

    const Handover served = handOver(addressIn(dir), next, 5000ms);
    EXPECT_EQ(served.outcome, Handover::Outcome::Taken) << served.reason.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&running] { return !running.received.isEmpty(); }, 5000));
    EXPECT_EQ(running.received, QList<QByteArray>{next});
}

// The answer, as the running copy says it and the start reads it: a refusal's reason on one
// line, cut to the answer's length between characters.
TEST(Handover, AnAnswerSaysTakenOrRefusedWithTheReason)
{
    using detail::HandoverAnswer;
    const QString longReason = QString(2000, QChar(0x20AC));
    const QByteArray cut = detail::refusalAnswer(longReason);
    EXPECT_LE(cut.size(), detail::kMaxHandoverAnswer);
    EXPECT_EQ(detail::refusalAnswer(QStringLiteral("two\nlines")), QByteArray("refused\ttwo lines\n"));
    struct Case {
        const char *label;
        QByteArray received;
        HandoverAnswer::Kind kind;
        QString reason;
    };
    for (const Case &c : {
             Case{"taken", "taken\n", HandoverAnswer::Kind::Taken, {}},
             Case{"halfTaken", "tak", HandoverAnswer::Kind::NotYetComplete, {}},
             Case{"refused", detail::refusalAnswer(QStringLiteral("It is not a regular file.")),
                  HandoverAnswer::Kind::Refused, QStringLiteral("It is not a regular file.")},
             Case{"refusalNotYetEnded", "refused\tIt is", HandoverAnswer::Kind::NotYetComplete, {}},
             Case{"longRefusal", cut, HandoverAnswer::Kind::Refused, QString::fromUtf8(cut.mid(8).chopped(1))},
             Case{"takenAndMore", "taken\nmore", HandoverAnswer::Kind::Nonsense, {}},
             Case{"anotherProgram", "HTTP/1.1 400\r\n", HandoverAnswer::Kind::Nonsense, {}},
             Case{"endless",
                  QByteArray("refused\t") + QByteArray(detail::kMaxHandoverAnswer, 'a'),
                  HandoverAnswer::Kind::Nonsense,
                  {}},
         }) {
        const HandoverAnswer answer = detail::handoverAnswer(c.received);
        EXPECT_EQ(answer.kind, c.kind) << c.label;
        EXPECT_EQ(answer.reason, c.reason) << c.label;
    }
    EXPECT_TRUE(QString::fromUtf8(cut.mid(8).chopped(1)).startsWith(longReason.left(300)));
    EXPECT_FALSE(QString::fromUtf8(cut).contains(QChar::ReplacementCharacter));
}

}  // namespace
}  // namespace padrune::platform
