// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The names of other users in the platform room's reasons: read on the recovery folder's
// thread too, so never through the C library's one shared buffer (getpwuid), which another
// thread may be reading meanwhile.
#include "platform/data_folder.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"
#include "platform/user_name.h"
#include "support/acting_as.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace padrune::platform {
namespace {

struct NameCase {
    const char *label;
    // Puts something of nobody's in the folder and returns the reason given for it.
    std::function<QString(const QTemporaryDir &)> reasonFor;
    friend void PrintTo(const NameCase &c, std::ostream *os) { *os << c.label; }
};

class ANameOfAnotherUser : public ::testing::TestWithParam<NameCase> {};

TEST_P(ANameOfAnotherUser, IsToldWithoutOverwritingANameTheCallerHolds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user (CI runs as root)";
    QTemporaryDir dir;
    test::nobodyUid();  // looked up before the name held below, which the lookup may overwrite
    const passwd *held = ::getpwuid(0);
    ASSERT_TRUE(held);
    const std::string rootName = held->pw_name;

    const QString reason = GetParam().reasonFor(dir);

    EXPECT_TRUE(reason.contains(QLatin1String("(nobody)"))) << reason.toStdString();
    EXPECT_EQ(held->pw_name, rootName);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ANameOfAnotherUser,
    ::testing::Values(
        NameCase{"linkAtAFilesPlace",
                 [](const QTemporaryDir &dir) {
                     const QByteArray link = QFile::encodeName(dir.filePath(QStringLiteral("REGISTER.ADV")));
                     EXPECT_EQ(::symlink("elsewhere", link.constData()), 0);
                     EXPECT_EQ(::lchown(link.constData(), test::nobodyUid(), test::nobodyGid()), 0);
                     return replaceFile(link, "Rem\r\n").reason;
                 }},
        NameCase{"fileRead",
                 [](const QTemporaryDir &dir) {
                     const QString file = dir.filePath(QStringLiteral("unsaved.txt"));
                     test::writeRaw(file, "text\n");
                     EXPECT_EQ(::chown(QFile::encodeName(file).constData(), test::nobodyUid(), test::nobodyGid()), 0);
                     return readRegularFile(QFile::encodeName(file), 100, FileTrust::UsersOwnOnly).reason;
                 }},
        NameCase{"dataFolder",
                 [](const QTemporaryDir &dir) {
                     const QString folder = dir.filePath(QStringLiteral("recovery"));
                     EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("recovery")));
                     EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), test::nobodyUid(), test::nobodyGid()), 0);
                     return untrustedFolder(folder);
                 }}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(UserName, IsTheNumberOfAUserTheSystemDoesNotKnow)
{
    EXPECT_EQ(userName(54321), QStringLiteral("54321"));
}

}  // namespace
}  // namespace padrune::platform
