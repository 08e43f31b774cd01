// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "games/recent_games.h"

#include "platform/user_settings.h"
#include "support/files.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace padrune {
namespace {

QStringList paths(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *name : names)
        out.append(QString::fromUtf8(name));
    return out;
}

// The paths as a list keeps them: whole, so on Windows with the drive of the working folder.
QStringList whole(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *name : names)
        out.append(QDir::cleanPath(QFileInfo(QString::fromUtf8(name)).absoluteFilePath()));
    return out;
}

// A settings file with the list, as another copy of the program writes it.
QByteArray listed(const QStringList &files)
{
    return "[General]\nrecentGames=" + files.join(QStringLiteral(", ")).toUtf8() + '\n';
}

TEST(RecentGames, NewestFirstEachOnceAtMostFourAndKeptForTheNextRun)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("padrune.conf"));
    {
        platform::UserSettings settings(file);
        RecentGames recent(&settings);
        EXPECT_TRUE(recent.files().isEmpty());
        EXPECT_EQ(recent.lastFolder(), QString());
        for (const char *name : {"/g/a.adv", "/g/b.adv", "/g/c.adv", "/h/d.adv", "/g/b.adv", "/g/x/../e.adv"})
            recent.add(QString::fromLatin1(name));
        EXPECT_EQ(recent.files(), whole({"/g/e.adv", "/g/b.adv", "/h/d.adv", "/g/c.adv"}));
        EXPECT_EQ(recent.lastFolder(), whole({"/g"}).front());
        recent.remove(QStringLiteral("/h/d.adv"));
        recent.remove(QStringLiteral("/not/listed.adv"));
        EXPECT_EQ(recent.files(), whole({"/g/e.adv", "/g/b.adv", "/g/c.adv"}));
    }
    platform::UserSettings settings(file);
    EXPECT_EQ(RecentGames(&settings).files(), whole({"/g/e.adv", "/g/b.adv", "/g/c.adv"}));
}

// Two copies running at once (where the single-copy lock cannot be used) write the same list:
// each takes what the other wrote meanwhile, in both directions.
TEST(RecentGames, AnotherCopysChangesAreKeptWhenTheListIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("padrune.conf"));
    platform::UserSettings settings(file);
    RecentGames recent(&settings);
    recent.add(QStringLiteral("/g/a.adv"));
    recent.add(QStringLiteral("/g/gone.adv"));

    // The other copy opens a game of its own, and forgets one that has gone.
    test::writeRaw(file, listed(whole({"/g/other.adv", "/g/a.adv"})));
    recent.add(QStringLiteral("/g/b.adv"));
    EXPECT_EQ(recent.files(), whole({"/g/b.adv", "/g/other.adv", "/g/a.adv"}));

    test::writeRaw(file, listed(whole({"/g/third.adv", "/g/b.adv", "/g/other.adv", "/g/a.adv"})));
    recent.remove(QStringLiteral("/g/other.adv"));
    EXPECT_EQ(recent.files(), whole({"/g/third.adv", "/g/b.adv", "/g/a.adv"}));

    platform::UserSettings next(file);
    EXPECT_EQ(RecentGames(&next).files(), whole({"/g/third.adv", "/g/b.adv", "/g/a.adv"}));
}

// Settings edited by hand or left by another version: what cannot be a recent game is dropped.
TEST(RecentGames, WhatTheSettingsHoldIsTakenOnlyAsAbsolutePathsEachOnceAtMostFour)
{
    struct Case {
        const char *label;
        QByteArray stored;
        QStringList expected;
    };
    for (const Case &c : {
             Case{"one", "recentGames=/g/a.adv\n", paths({"/g/a.adv"})},
             Case{"commaInAName", "recentGames=\"/g/a, b.adv\", /g/c.adv\n", paths({"/g/a, b.adv", "/g/c.adv"})},
             Case{"relativeAndEmpty", "recentGames=a.adv, , /g/b.adv\n", paths({"/g/b.adv"})},
             Case{"twiceAndUnclean", "recentGames=/g/a.adv, /g/./a.adv, /g//b.adv\n", paths({"/g/a.adv", "/g/b.adv"})},
             Case{"moreThanFour", "recentGames=/1, /2, /3, /4, /5, /6\n", paths({"/1", "/2", "/3", "/4"})},
             Case{"aNumber", "recentGames=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n", {}},
             Case{"notASettingsFile", "\x01\x02garbage\xff\n[[[\n", {}},
             Case{"nothing", "", {}},
         }) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("padrune.conf"));
        test::writeRaw(file, c.stored.startsWith("recent") ? "[General]\n" + c.stored : c.stored);
        platform::UserSettings settings(file);
        EXPECT_EQ(RecentGames(&settings).files(), c.expected) << c.label;
    }
}

// Settings that cannot be written still give this run its list.
TEST(RecentGames, WithoutUsableSettingsAreKeptForTheRun)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("padrune.conf"));
    ASSERT_TRUE(QDir().mkpath(file));
    platform::UserSettings settings(file);
    ASSERT_FALSE(settings.problem().isEmpty());
    RecentGames recent(&settings);
    recent.add(QStringLiteral("/g/a.adv"));
    EXPECT_EQ(recent.files(), whole({"/g/a.adv"}));
}

TEST(RecentGames, ShownPathIsShortenedInTheMiddleKeepingTheFileName)
{
    struct Case {
        const char *label;
        QString path;
        QString shown;
    };
    const QString longFolder = QStringLiteral("/home/pilot/Documents/Flight simulation/Controllers/Profiles");
    for (const Case &c : {
             Case{"short", QStringLiteral("/g/Falcon.adv"), QStringLiteral("/g/Falcon.adv")},
             Case{"controlCharacters", QStringLiteral("/g/a\nb\tc.adv"), QStringLiteral("/g/a\ufffdb\ufffdc.adv")},
             Case{"longFolder", longFolder + QStringLiteral("/Falcon.adv"),
                  QStringLiteral("/home/pilot/Documents/Flight simulation/Controll\u2026/Falcon.adv")},
             Case{"longFileName", QStringLiteral("/g/") + QString(80, QLatin1Char('n')) + QStringLiteral(".adv"),
                  QStringLiteral("/g/") + QString(26, QLatin1Char('n')) + QStringLiteral("\u2026") +
                      QString(26, QLatin1Char('n')) + QStringLiteral(".adv")},
             // Never half of a character of two units at either end of the ellipsis.
             Case{"surrogatePairs",
                  QStringLiteral("/ab/") + QStringLiteral("\U0001F6E9").repeated(40) + QStringLiteral(".ad"),
                  QStringLiteral("/ab/") + QStringLiteral("\U0001F6E9").repeated(12) + QStringLiteral("\u2026") +
                      QStringLiteral("\U0001F6E9").repeated(13) + QStringLiteral(".ad")},
         }) {
        const QString shown = shownPath(c.path);
        EXPECT_EQ(shown, QDir::toNativeSeparators(c.shown)) << c.label;
        EXPECT_LE(shown.size(), 60) << c.label;
    }
}

}  // namespace
}  // namespace padrune
