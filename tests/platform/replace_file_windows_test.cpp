// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file whole, the fault only Windows has: a file another program holds open.
#include "platform/replace_file.h"
#include "platform/system_error.h"
#include "support/files.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

namespace padrune::platform {
namespace {

// Another program (an editor, a backup, a virus scanner) holds the file open and does not let
// it be replaced: the write fails, saying so, and the previous file stays whole.
TEST(ReplaceFileHeldOpen, AFileAnotherProgramHoldsOpenStaysWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
    const QString native = QDir::toNativeSeparators(target);
    test::writeRaw(target, "previous\r\n");
    for (const DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
        SCOPED_TRACE(sharing);
        const HANDLE held = ::CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ, sharing,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);

        const FileResult result = replaceFile(target, "new\r\n");
        ::CloseHandle(held);

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, QStringLiteral("The file is open in another program; close it there and try again."));
        EXPECT_EQ(test::readAll(target), QByteArray("previous\r\n"));
        EXPECT_EQ(test::entriesOf(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
    }
    // Once it lets go, the file is replaced.
    EXPECT_TRUE(replaceFile(target, "new\r\n").ok);
    EXPECT_EQ(test::readAll(target), QByteArray("new\r\n"));
}

}  // namespace
}  // namespace padrune::platform
