// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/csv_game.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace padrune::adv {
namespace {

// A game a player might write: every kind of text a spreadsheet could take for something else.
ProgrammingStore trickyGame()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Café, \"Ace\" édition");
    s.GameType = GameType::Type2;
    s.GameRate = QStringLiteral("007");
    s.ThrottleSteps = QStringLiteral("10");
    s.ABSteps = QStringLiteral("1e3");
    s.ThrottleSequence = QStringLiteral("1 2 3 ß");
    s.rocker(ControlId::WCS1) = {QStringLiteral("=SUM(A1)"), QStringLiteral("-1"), QStringLiteral("+j"),
                                 QStringLiteral(" lead"), QStringLiteral("trail "), QStringLiteral("a,b")};
    s.rocker(ControlId::FCSTop) = {QStringLiteral("01/02"), QStringLiteral("12:30"), QStringLiteral("TRUE"),
                                   QStringLiteral("\"quoted\""), QStringLiteral("50%"), QStringLiteral("€5")};
    s.rocker(ControlId::HatRight) = {QStringLiteral("Ctrl+Space"), QStringLiteral("Ctrl+Space"),
                                     QStringLiteral("Ctrl+Space"), QStringLiteral("Brakes"), QStringLiteral("Brakes"),
                                     QStringLiteral("Brakes")};
    return s;
}

// A spreadsheet file Padrune wrote, opened and saved again by LibreOffice Calc as a player's
// spreadsheet would, reads back to the same game. Calc is told to take every column as text, as
// a player does for codes like "007" (the file cannot tell it so).
TEST(CsvLibreOffice, AFileCalcOpenedAndSavedReadsBackToTheSameGame)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "needs LibreOffice Calc (Debian's libreoffice-calc-nogui)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::pair<const char *, ProgrammingStore>> games{{"empty", ProgrammingStore{}},
                                                                        {"tricky", trickyGame()}};
    for (const auto &[name, game] : games) {
        const QString in = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".csv"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatCSV(game));
        file.close();
        QProcess calc;
        calc.setProcessChannelMode(QProcess::MergedChannels);
        calc.start(soffice,
                   {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                    QStringLiteral("--headless"),
                    // Comma, quote, UTF-8, from line 1, all seven columns as text.
                    QStringLiteral("--infilter=CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2"), QStringLiteral("--convert-to"),
                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
                    dir.filePath(QStringLiteral("saved")), in});
        ASSERT_TRUE(calc.waitForFinished(120000)) << name;
        QFile saved(dir.filePath(QStringLiteral("saved/")) + QString::fromLatin1(name) + QStringLiteral(".csv"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name << ": " << calc.readAll().toStdString();
        const QByteArray bytes = saved.readAll();
        // Calc writes it otherwise: no byte order mark, LF, cells unquoted.
        EXPECT_NE(bytes, formatCSV(game)) << name;
        const CsvRead read = readCSV(bytes, saved.fileName());
        ASSERT_TRUE(read.ok) << name << ": " << read.message().toStdString() << "\n" << bytes.toStdString();
        EXPECT_EQ(read.store, game) << name << "\n" << bytes.toStdString();
    }
}

}  // namespace
}  // namespace padrune::adv
