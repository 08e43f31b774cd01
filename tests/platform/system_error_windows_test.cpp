// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The reasons the user reads for what Windows refused. The cases of files held open, read-only
// and full disks, missing files and folders run for real elsewhere; the network and a path too
// long for the system cannot be made under Wine, so the words of every one are held here.

#include "platform/system_error.h"

#include <QString>

#include <gtest/gtest.h>

#include <windows.h>

namespace padrune::platform {
namespace {

TEST(WindowsErrorReason, SaysWhatTheUserCanDoAboutWhatUsersMeetWithFiles)
{
    struct Case {
        DWORD error;
        const char *says;
    };
    for (const Case &c : {
             Case{ERROR_SHARING_VIOLATION, "The file is open in another program; close it there and try again."},
             Case{ERROR_LOCK_VIOLATION, "The file is open in another program; close it there and try again."},
             Case{ERROR_ACCESS_DENIED, "(access denied); choose a folder of your own"},
             Case{ERROR_WRITE_PROTECT, "The disk is read-only (write-protected)"},
             Case{ERROR_FILE_NOT_FOUND, "There is no such file"},
             Case{ERROR_PATH_NOT_FOUND, "There is no such folder"},
             Case{ERROR_DISK_FULL, "The disk is full; make room on it"},
             Case{ERROR_HANDLE_DISK_FULL, "The disk is full; make room on it"},
             Case{ERROR_BAD_NETPATH, "The network folder cannot be reached; check the network connection"},
             Case{ERROR_NETNAME_DELETED, "The network folder cannot be reached; check the network connection"},
             Case{ERROR_FILENAME_EXCED_RANGE, "The path is longer than Windows takes here (260 characters)"},
         }) {
        SCOPED_TRACE(c.error);
        const QString reason = windowsErrorReason(c.error);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.says))) << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(QLatin1Char('.'))) << reason.toStdString();
    }
    // Any other error in Windows' own words, as a sentence.
    EXPECT_EQ(windowsErrorReason(ERROR_INVALID_FUNCTION), windowsErrorText(ERROR_INVALID_FUNCTION) + QLatin1Char('.'));
}

}  // namespace
}  // namespace padrune::platform
