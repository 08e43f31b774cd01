// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process.h"

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace padrune::platform {
namespace {

// A SIGTERM (a logout, a shutdown, kill) reaches the program's event loop as a request to end,
// instead of ending the process where it stands; each signal is heard.
TEST(TerminationRequest, ASignalToEndIsHandedToTheEventLoop)
{
    QObject context;
    int requests = 0;
    onTerminationRequest(&context, [&requests] { ++requests; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(requests, 0) << "handled inside the signal handler";
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return requests == 1; }, 5000));
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return requests == 2; }, 5000));
}

}  // namespace
}  // namespace padrune::platform
