// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Handing a file over to the running copy, on either system: the running copy here, the start
// in a process of its own, as a user starts the program a second time.
#include "platform/handover.h"

#include "support/handover_peer.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace padrune::platform
