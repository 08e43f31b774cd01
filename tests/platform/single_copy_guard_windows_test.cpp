// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Where Windows' single-copy guard keeps its lock file.
#include "platform/single_copy_guard.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <windows.h>

namespace padrune {
namespace {

// The user's own, in local application data, in a folder of its own that the first start makes.
TEST(SingleCopyGuard, TheLockFileIsTheUsersOwnInLocalApplicationData)
{
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_FALSE(local.isEmpty());
    const QString path = platform::SingleCopyGuard::defaultLockFilePath();
    EXPECT_EQ(path, local + QStringLiteral("/Padrune/padrune.lock"));
    wchar_t expanded[MAX_PATH];
    ASSERT_GT(::ExpandEnvironmentStringsW(L"%LOCALAPPDATA%", expanded, MAX_PATH), 0u);
    EXPECT_EQ(QDir::toNativeSeparators(local).toLower(), QString::fromWCharArray(expanded).toLower());

    // Made by the first start (the test's own Wine prefix has none yet), kept otherwise.
    const QString folder = local + QStringLiteral("/Padrune");
    const bool existed = QFileInfo::exists(folder);
    {
        platform::SingleCopyGuard guard(path);
        ASSERT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
    }
    if (!existed)
        QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace padrune
