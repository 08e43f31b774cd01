// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The seeds of the recovery reader's fuzz target through the same checks as the target, in
// every build (the sanitizer build too), so that an input that once broke the reader stays
// mended.
#include "recovery_invariants.h"
#include "support/files.h"
#include "test_paths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace padrune::fuzz {
namespace {

const QDir kCorpus(QStringLiteral(PADRUNE_FUZZ_CORPUS "/../recovery_reader_corpus"));

TEST(RecoveryReaderFuzzCorpus, EveryInputKeepsTheReadersInvariants)
{
    QStringList names = kCorpus.entryList(QDir::Files);
    // Each seed's licence lies beside it, as the seed has no room for it.
    names.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".license")); });
    ASSERT_FALSE(names.isEmpty()) << kCorpus.path().toStdString();
    int accepted = 0;
    for (const QString &name : names) {
        const QByteArray bytes = test::readAll(kCorpus.filePath(name));
        EXPECT_EQ(recoveryReaderProblem(bytes), QString()) << name.toStdString();
        accepted += readRecovery(bytes).state ? 1 : 0;
    }
    // Both ways through the reader are taken.
    EXPECT_GT(accepted, 3);
    EXPECT_LT(accepted, names.size() - 5);
}

// The check must catch what it is there for, or the fuzzer finds nothing: a game taken without
// the lines it was cut before, or with a value the writer would write otherwise.
TEST(RecoveryReaderFuzzCorpus, TheCheckCatchesAGameReadOtherwiseThanWritten)
{
    const QByteArray whole = test::readAll(kCorpus.filePath(QStringLiteral("typed-in-both-editors")));
    const RecoveryRead read = readRecovery(whole);
    ASSERT_TRUE(read.state) << read.reason.toStdString();
    ASSERT_EQ(recoveryReadProblem(whole, read), QString());

    RecoveryRead withoutTyping = read;
    withoutTyping.state->buttons.reset();
    withoutTyping.state->throttle.reset();
    const QByteArray cut = whole.left(whole.indexOf("\nunsaved\t") + 1);
    EXPECT_NE(recoveryReadProblem(cut, withoutTyping), QString());

    RecoveryRead carriageReturn = read;
    carriageReturn.state->store.GameName += QLatin1Char('\r');
    QByteArray raw = whole;
    raw.replace("GameName\tDemo", "GameName\tDemo\r");
    EXPECT_NE(recoveryReadProblem(raw, carriageReturn), QString());

    RecoveryRead refused;
    EXPECT_NE(recoveryReadProblem(whole, refused), QString()) << "a refusal without a reason";
    refused.reason = QStringLiteral("line 99: too far");
    EXPECT_NE(recoveryReadProblem(whole, refused), QString());
}

}  // namespace
}  // namespace padrune::fuzz
