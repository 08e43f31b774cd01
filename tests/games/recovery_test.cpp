// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "games/recovery.h"

#include "format/line_shapes.h"
#include "platform/process.h"
#include "platform/system_error.h"
#include "support/acting_as.h"
#include "support/files.h"
#include "support/small_tmpfs.h"
#include "support/standard_error.h"
#include "support/worked_example.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace padrune {
namespace {

using adv::shapes::maxLengthOf;
using test::readAll;
using test::writeRaw;

const QDateTime kChanged = QDateTime(QDate(2026, 3, 12), QTime(14, 5, 33, 123), Qt::UTC);

// A file as an earlier Padrune wrote it: no end line, and in the first format no sequence
// number either.
QByteArray inAnEarlierFormat(int format, const RecoveryState &state, const QDateTime &changed)
{
    QByteArray bytes = formatRecovery(state, changed, 1);
    bytes.chop(QByteArrayLiteral("end\n").size());
    if (format == 1) {
        const qsizetype sequenceLine = bytes.indexOf('\n') + 1;
        bytes.remove(sequenceLine, bytes.indexOf('\n', sequenceLine) + 1 - sequenceLine);
    }
    return bytes.replace("Padrune unsaved game 3\n", "Padrune unsaved game " + QByteArray::number(format) + '\n');
}

// The worked example with unsaved typing in both editors.
RecoveryState typedOverTheWorkedExample()
{
    RecoveryState state;
    state.store = test::workedExampleStore();
    state.store.CurrentControl.clear();
    state.buttons = UnsavedButtonTyping{
        ControlId::HatLeft,
        {QStringLiteral("a"), QStringLiteral("remark a"), QString(), QString(), QStringLiteral("c"), QString()}};
    state.throttle = UnsavedThrottleTyping{QStringLiteral("50"), QStringLiteral("4")};
    return state;
}

// Every field at the longest its box holds, in characters of three bytes each in UTF-8.
RecoveryState longestState()
{
    const auto longest = [](qsizetype length) { return QString(length, QChar(0x20AC)); };
    RecoveryState state;
    for (const adv::shapes::StoreFieldLimit &limit : adv::shapes::kStoreFieldLimits)
        state.store.*limit.field = longest(limit.maxLength);
    state.store.GameType = GameType::Unset;
    for (const ControlId control : kControlIds) {
        for (const adv::shapes::RockerFieldLimit &limit : adv::shapes::kRockerFieldLimits)
            state.store.rocker(control).*limit.field = longest(limit.maxLength);
    }
    UnsavedButtonTyping buttons{ControlId::FCSBottom, {}};
    for (std::size_t i = 0; i < buttons.texts.size(); ++i)
        buttons.texts[i] = longest(maxLengthOf(kTypedControlFields[i]));
    state.buttons = buttons;
    UnsavedThrottleTyping throttle;
    for (std::size_t i = 0; i < throttle.size(); ++i)
        throttle[i] = longest(maxLengthOf(kThrottleFields[i]));
    state.throttle = throttle;
    return state;
}

TEST(RecoveryFile, ReadsBackEveryFieldAndTheTypingAsWritten)
{
    RecoveryState escapes;
    escapes.store.GameName = QStringLiteral("back\\slash\ttab\r\nlines \\t");
    escapes.store.GameType = GameType::Type2;
    escapes.store.ThrottleSequence = QStringLiteral("  blanks  ");
    escapes.throttle = UnsavedThrottleTyping{};
    RecoveryState throttleTypingOnly;
    throttleTypingOnly.throttle = UnsavedThrottleTyping{QStringLiteral("1")};
    RecoveryState buttonTypingOnly = typedOverTheWorkedExample();
    buttonTypingOnly.throttle.reset();
    struct Case {
        const char *label;
        RecoveryState state;
        quint64 sequence;
    };
    for (const Case &c :
         {Case{"nothing", RecoveryState{}, 1}, Case{"typed", typedOverTheWorkedExample(), 42},
          Case{"throttleTypingOnly", throttleTypingOnly, 3}, Case{"buttonTypingOnly", buttonTypingOnly, 4},
          Case{"escapes", escapes, 7}, Case{"longest", longestState(), 999'999'999'999'999'999}}) {
        const QByteArray bytes = formatRecovery(c.state, kChanged, c.sequence);
        EXPECT_TRUE(bytes.endsWith("\nend\n")) << c.label;
        const RecoveryRead read = readRecovery(bytes);
        ASSERT_TRUE(read.state) << c.label << ": " << read.reason.toStdString();
        EXPECT_EQ(*read.state, c.state) << c.label;
        EXPECT_EQ(read.changed, kChanged) << c.label;
        EXPECT_EQ(read.sequence, c.sequence) << c.label;
        EXPECT_LE(bytes.size(), maxRecoveryFileSize()) << c.label;
        EXPECT_EQ(formatRecovery(*read.state, read.changed, read.sequence), bytes) << c.label;
    }
}

TEST(RecoveryFile, RefusesWhatItDidNotWriteWithTheLineAndTheReason)
{
    const QByteArray good = formatRecovery(typedOverTheWorkedExample(), kChanged, 42);
    const auto replaced = [&good](const QByteArray &from, const QByteArray &to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    const qsizetype cut = good.indexOf("HatUp");
    // Where the lines of the typing and the end line begin.
    const qsizetype buttons = good.indexOf("\nunsaved\t") + 1;
    const qsizetype throttle = good.indexOf("\nunsaved\tThrottle") + 1;
    const qsizetype end = good.lastIndexOf("\nend\n") + 1;
    const QString cutShort = QStringLiteral("It ends before its end line: the file was cut.");
    const QString earlier = QStringLiteral(
        "line 1: kept by an earlier Padrune, whose files do not say where they "
        "end, so that one cut short cannot be told from a whole one");
    struct Case {
        const char *label;
        QByteArray bytes;
        QString reason;
    };
    for (const Case &c : {
             Case{"empty", "", QStringLiteral("Its last line has no end: the file was cut.")},
             Case{"anotherFile", "[General]\nrecentGames=/g/a.adv\n",
                  QStringLiteral("line 1: not the first line of an unsaved game of Padrune's")},
             Case{"cutInALine", good.left(cut + 7), QStringLiteral("Its last line has no end: the file was cut.")},
             Case{"cutBetweenLines", good.left(cut), cutShort},
             Case{"cutBeforeTheTyping", good.left(buttons), cutShort},
             Case{"cutBeforeTheThrottlesTyping", good.left(throttle), cutShort},
             Case{"cutBeforeTheEndLine", good.left(end), cutShort},
             Case{"notUtf8", replaced("Demo", "D\xe9mo"), QStringLiteral("It is not text in UTF-8.")},
             Case{"twice", replaced("GameRate\t", "GameRate\t1\nGameRate\t"),
                  QStringLiteral("line 6: GameRate where ThrottleSteps belongs")},
             Case{"afterTheEndLine", good + "GameRate\t1\n", QStringLiteral("line 32: GameRate after the end line")},
             Case{"emptyLineAfterTheEndLine", good + "\n", QStringLiteral("line 32: an empty line after the end line")},
             Case{"unknownLine", replaced("GameRate", "GameSpeed"),
                  QStringLiteral("line 5: GameSpeed where GameRate belongs")},
             Case{"linesSwapped",
                  replaced("GameRate", "GameRote").replace("GameName", "GameRate").replace("GameRote", "GameName"),
                  QStringLiteral("line 4: GameRate where GameName belongs")},
             Case{"throttlesTypingFirst",
                  good.left(buttons) + good.mid(throttle, end - throttle) + good.mid(buttons, throttle - buttons) +
                      "end\n",
                  QStringLiteral("line 30: unsaved where end belongs")},
             Case{"carriageReturnInAValue", replaced("remark a", "remark\ra"),
                  QStringLiteral("line 29: a carriage return of its own, which the file holds only as \\r")},
             Case{"timeWithoutItsZone", replaced("14:05:33.123Z", "14:05:33.1230"),
                  QStringLiteral("line 3: no time of the form 2026-03-12T14:05:33.123Z")},
             Case{"timeInAnotherZone", replaced("14:05:33.123Z", "15:05:33+01:00"),
                  QStringLiteral("line 3: no time of the form 2026-03-12T14:05:33.123Z")},
             Case{"timeWithoutMilliseconds", replaced("14:05:33.123Z", "14:05:33Z   "),
                  QStringLiteral("line 3: no time of the form 2026-03-12T14:05:33.123Z")},
             Case{"tooLongForItsBox", replaced("GameRate\t", "GameRate\t1234"),
                  QStringLiteral("line 5: a value of 7 characters, where its box holds 3")},
             Case{"badEscape", replaced("GameRate\t", "GameRate\t\\x"),
                  QStringLiteral("line 5: a backslash that starts no escape")},
             Case{"fieldMissing", replaced("\tremark a", ""),
                  QStringLiteral("line 29: 6 values, where unsaved expects 7")},
             Case{"typingForNoControl", replaced("unsaved\tHatLeft", "unsaved\tHatMiddle"),
                  QStringLiteral("line 29: unsaved typing for no control")},
             Case{"noTime", replaced("2026-03-12T14:05:33.123Z", "yesterday"),
                  QStringLiteral("line 3: no time of the form 2026-03-12T14:05:33.123Z")},
             Case{"noGameType", replaced("Type1", "Type9"), QStringLiteral("line 15: no game type")},
             Case{"noSequence", replaced("sequence\t42\n", ""),
                  QStringLiteral("line 2: changed where sequence belongs")},
             Case{"sequenceZero", replaced("sequence\t42", "sequence\t0"),
                  QStringLiteral("line 2: no sequence number of 1 to 18 digits")},
             Case{"sequenceWithALeadingZero", replaced("sequence\t42", "sequence\t042"),
                  QStringLiteral("line 2: no sequence number of 1 to 18 digits")},
             Case{"sequenceTooLong", replaced("sequence\t42", "sequence\t1000000000000000000"),
                  QStringLiteral("line 2: no sequence number of 1 to 18 digits")},
             Case{"sequenceNoNumber", replaced("sequence\t42", "sequence\t+42"),
                  QStringLiteral("line 2: no sequence number of 1 to 18 digits")},
             Case{"firstFormat", inAnEarlierFormat(1, typedOverTheWorkedExample(), kChanged), earlier},
             Case{"secondFormat", inAnEarlierFormat(2, typedOverTheWorkedExample(), kChanged), earlier},
             Case{"secondFormatWithAnEndLine", replaced("Padrune unsaved game 3", "Padrune unsaved game 2"), earlier},
             Case{"crLf", replaced("\n", "\r\n"),
                  QStringLiteral("line 1: not the first line of an unsaved game of Padrune's")},
             Case{"tooLarge", good + QByteArray(maxRecoveryFileSize(), '\n'),
                  QStringLiteral("It is larger than an unsaved game can be (%1 bytes at most).")
                      .arg(maxRecoveryFileSize())},
         }) {
        const RecoveryRead read = readRecovery(c.bytes);
        EXPECT_FALSE(read.state) << c.label;
        EXPECT_EQ(read.reason, c.reason) << c.label;
    }
}

// The games kept in a folder of a test's own, as a user's data folder holds them.
class RecoveryFolderTest : public ::testing::Test {
protected:
    QString folderPath() const { return dir.filePath(QStringLiteral("padrune/recovery")); }

    // A kept game in the folder, as an earlier run left it; of the first format, as an earlier
    // Padrune wrote it, where it has no sequence number.
    QString putKeptGame(const QString &name, const QString &gameName, quint64 sequence,
                        const QDateTime &changed = kChanged)
    {
        RecoveryState state;
        state.store.GameName = gameName;
        QDir().mkpath(folderPath());
        const QString path = QDir(folderPath()).filePath(name);
        writeRaw(path, sequence > 0 ? formatRecovery(state, changed, sequence) : inAnEarlierFormat(1, state, changed));
        return path;
    }

    QStringList keptNames()
    {
        QStringList names;
        for (const KeptGame &game : folder.keptGames())
            names.append(game.gameName);
        return names;
    }

    static QString name(int n) { return QStringLiteral("unsaved-20260101-12000000%1-aaaaa%1.txt").arg(n % 10); }

    static RecoveryState named(const QString &gameName)
    {
        RecoveryState state;
        state.store.GameName = gameName;
        state.store.GameRate = QStringLiteral("30");
        return state;
    }

    QTemporaryDir dir;
    RecoveryFolder folder{folderPath()};
};

TEST_F(RecoveryFolderTest, TheProgrammingsFileIsTheUsersAloneAndWrittenOnlyWhenItChanges)
{
    EXPECT_TRUE(folder.keptGames().isEmpty());
    ASSERT_TRUE(folder.keep(named(QStringLiteral("Falcon"))));
    folder.finishWrites();
    const QString file = folder.currentFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), folderPath());
    EXPECT_EQ(readRecovery(readAll(file)).state, named(QStringLiteral("Falcon")));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folderPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
#endif
    // The same programming again: the file, and when it was changed, stay as they were.
    const QByteArray before = readAll(file);
    ASSERT_TRUE(folder.keep(named(QStringLiteral("Falcon"))));
    folder.finishWrites();
    EXPECT_EQ(readAll(file), before);

    // The run's own file is no kept game; once it gives way it is one.
    EXPECT_TRUE(folder.keptGames().isEmpty());
    folder.letGo();
    EXPECT_TRUE(folder.currentFile().isEmpty());
    const QList<KeptGame> kept = folder.keptGames();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].path, file);
    EXPECT_EQ(kept[0].gameName, QStringLiteral("Falcon"));
    EXPECT_FALSE(kept[0].withUnsavedTyping);

    // The next programming has a file of its own, which goes once it holds nothing unsaved.
    ASSERT_TRUE(folder.keep(typedOverTheWorkedExample()));
    EXPECT_NE(folder.currentFile(), file);
    const QString second = folder.currentFile();
    folder.discard();
    folder.finishWrites();
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(test::entriesOf(folderPath()), QStringList{QFileInfo(file).fileName()});
}

TEST_F(RecoveryFolderTest, NewestFirstTheLastEightAndAnAdoptedGameIsWrittenInItsOwnFile)
{
    for (int n = 0; n < 10; ++n)
        putKeptGame(name(n), QStringLiteral("Game %1").arg(n), n + 1, kChanged.addSecs(n * 60));
    // Written again after the others: its last write counts.
    putKeptGame(name(0), QStringLiteral("Game 0"), 11, kChanged.addDays(1));

    QList<KeptGame> kept = folder.keptGames();
    ASSERT_EQ(kept.size(), RecoveryFolder::kKeptGames);
    QStringList names;
    for (const KeptGame &game : kept)
        names.append(game.gameName);
    EXPECT_EQ(names, (QStringList{"Game 0", "Game 9", "Game 8", "Game 7", "Game 6", "Game 5", "Game 4", "Game 3"}));
    EXPECT_EQ(kept[0].changed, kChanged.addDays(1));

    // A new game kept: the oldest beyond the last eight go.
    ASSERT_TRUE(folder.keep(named(QStringLiteral("New"))));
    folder.finishWrites();
    EXPECT_EQ(test::entriesOf(folderPath()).size(), RecoveryFolder::kKeptGames + 1);
    EXPECT_FALSE(QFile::exists(QDir(folderPath()).filePath(name(1))));
    EXPECT_FALSE(QFile::exists(QDir(folderPath()).filePath(name(2))));

    // Recovered, a kept game is the programming: written in its own file, no longer a kept game.
    folder.letGo();
    const QByteArray asKept = readAll(kept[1].path);
    const RecoveryState recovered = *folder.read(kept[1].path).state;
    folder.adopt(kept[1].path, recovered);
    ASSERT_TRUE(folder.keep(recovered));  // nothing new: not written, when it changed stays
    folder.finishWrites();
    EXPECT_EQ(readAll(kept[1].path), asKept);
    ASSERT_TRUE(folder.keep(named(QStringLiteral("Game 9, changed"))));
    folder.finishWrites();
    EXPECT_EQ(folder.currentFile(), kept[1].path);
    EXPECT_EQ(readRecovery(readAll(kept[1].path)).state, named(QStringLiteral("Game 9, changed")));
    kept = folder.keptGames();
    EXPECT_EQ(kept.size(), RecoveryFolder::kKeptGames);
    EXPECT_TRUE(
        std::none_of(kept.begin(), kept.end(), [](const KeptGame &g) { return g.gameName.startsWith("Game 9"); }));
    // Let go again, it is the newest.
    folder.letGo();
    EXPECT_EQ(folder.keptGames().value(0).gameName, QStringLiteral("Game 9, changed"));
}

// The clock set back between runs, or while one runs: the game written last is still the newest,
// and the games an earlier Padrune kept, which are not read, are pruned after every game. The
// numbers go on across runs.
TEST_F(RecoveryFolderTest, TheNewestIsTheOneWrittenLastWhateverTheClockSaid)
{
    const QDateTime ahead = QDateTime::currentDateTimeUtc().addYears(1);
    for (int n = 1; n <= 6; ++n)
        putKeptGame(name(n), QStringLiteral("Earlier %1").arg(n), n, ahead.addDays(-n));
    putKeptGame(QStringLiteral("unsaved-20250101-120000000-first1.txt"), QStringLiteral("First, early"), 0,
                ahead.addDays(10));
    putKeptGame(QStringLiteral("unsaved-20250101-120000000-first2.txt"), QStringLiteral("First, late"), 0,
                ahead.addDays(20));
    const QStringList earlier{"Earlier 6", "Earlier 5", "Earlier 4", "Earlier 3", "Earlier 2", "Earlier 1"};
    EXPECT_EQ(keptNames(), earlier);

    // Each new game is numbered one more than the largest; at eight kept beside it, the oldest go.
    QStringList made;
    for (const char *game : {"New", "Newer", "Newest"}) {
        ASSERT_TRUE(folder.keep(named(QString::fromLatin1(game))));
        folder.finishWrites();
        EXPECT_EQ(folder.read(folder.currentFile()).sequence, quint64(7 + made.size())) << game;
        folder.letGo();
        made.prepend(QString::fromLatin1(game));
    }
    EXPECT_EQ(keptNames(), (made + earlier).mid(0, RecoveryFolder::kKeptGames));
    EXPECT_EQ(test::entriesOf(folderPath()).size(), RecoveryFolder::kKeptGames + 1);

    // The next run goes on from the largest number in the folder.
    RecoveryFolder nextRun(folderPath());
    ASSERT_TRUE(nextRun.keep(named(QStringLiteral("Next run"))));
    nextRun.finishWrites();
    EXPECT_EQ(nextRun.read(nextRun.currentFile()).sequence, 10u);
}

// The kept games listed by the folder's thread, so that the File menu never waits for the disk:
// they come from the caller's event loop, after the writes asked before, as keptGames() has
// them; to a caller that is gone meanwhile, never.
TEST_F(RecoveryFolderTest, KeptGamesAreListedWithoutWaitingAfterTheWritesAskedBefore)
{
    putKeptGame(name(1), QStringLiteral("Earlier"), 1);
    ASSERT_TRUE(folder.keep(named(QStringLiteral("Falcon"))));
    folder.letGo();
    ASSERT_TRUE(folder.keep(named(QStringLiteral("Now"))));
    QObject menu;
    std::optional<QList<KeptGame>> listed;
    folder.listKeptGames(&menu, [&listed, &menu](QList<KeptGame> kept) {
        EXPECT_EQ(QThread::currentThread(), menu.thread());
        listed = std::move(kept);
    });
    EXPECT_FALSE(listed) << "listed before the caller's event loop ran";

    ASSERT_TRUE(QTest::qWaitFor([&listed] { return listed.has_value(); }));
    QStringList names;
    for (const KeptGame &game : *listed)
        names.append(game.gameName);
    EXPECT_EQ(names, (QStringList{"Falcon", "Earlier"}));
    EXPECT_EQ(keptNames(), names);

    auto gone = std::make_unique<QObject>();
    bool called = false;
    folder.listKeptGames(gone.get(), [&called](const QList<KeptGame> &) { called = true; });
    gone.reset();
    folder.finishWrites();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(called);
}

// The folder removed while the program runs (by hand, by a cleaner): the next keep makes it
// again and the game in hand is on disk at once, whether it changed or not.
TEST_F(RecoveryFolderTest, ARemovedFolderIsMadeAgainAndTheGameInHandWrittenAtTheNextKeep)
{
    const RecoveryState falcon = named(QStringLiteral("Falcon"));
    ASSERT_TRUE(folder.keep(falcon));
    folder.finishWrites();
    const QString file = folder.currentFile();

    for (const RecoveryState &next : {falcon, named(QStringLiteral("Falcon, changed"))}) {
        ASSERT_TRUE(QDir(folderPath()).removeRecursively());
        EXPECT_TRUE(folder.keep(next));
        folder.finishWrites();
        EXPECT_EQ(readRecovery(readAll(file)).state, next) << next.store.GameName.toStdString();
    }
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folderPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
#endif
}

// The owner hears, on its own thread and from its event loop, that unsaved work cannot be kept:
// once for each reason, however often it fails for it.
TEST_F(RecoveryFolderTest, TheOwnerHearsOnceForEachReasonThatWorkCannotBeKept)
{
    QObject owner;
    QList<QStringList> heard;
    folder.onCannotKeep(&owner, [&heard, &owner](const QString &where, const QString &reason) {
        EXPECT_EQ(QThread::currentThread(), owner.thread());
        heard.append({where, reason});
    });
    const auto keepNamed = [this](const char *name) {
        EXPECT_TRUE(folder.keep(named(QString::fromLatin1(name))));
        folder.finishWrites();
    };
    keepNamed("Falcon");
    const QString file = folder.currentFile();
    test::CapturedStandardError said;
    const QString shownFolder = QDir::toNativeSeparators(folderPath());
    QList<QStringList> expected;

    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    keepNamed("Falcon 2");
    keepNamed("Falcon 3");
    expected.append({shownFolder, platform::systemErrorText(EISDIR)});
#ifndef _WIN32
    ASSERT_TRUE(QDir().rmdir(file));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), file));
    keepNamed("Falcon 4");
    expected.append(
        {shownFolder,
         QStringLiteral("%1 is a link, which is not followed; only a regular file is replaced.").arg(file)});
    // The folder itself: the next game finds it a link.
    folder.letGo();
    ASSERT_TRUE(QFile::rename(folderPath(), dir.filePath(QStringLiteral("moved"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("moved")), folderPath()));
    EXPECT_FALSE(folder.keep(named(QStringLiteral("Next"))));
    expected.append({shownFolder, QStringLiteral("%1 is a link, which is not followed").arg(folderPath())});
#endif
    EXPECT_TRUE(heard.isEmpty()) << "told before the owner's event loop ran";
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(heard, expected);
}

// Whatever else lies in the folder is not followed, not trusted and not read whole: each is said
// once a run, in one line, and no other game is kept from listing.
TEST_F(RecoveryFolderTest, FilesThatAreNoGamesOfTheUsersAreLeftOutWithOneLineEach)
{
    const QString good = putKeptGame(name(1), QStringLiteral("Good"), 1);
    writeRaw(QDir(folderPath()).filePath(name(2)), "garbage\n");
    QByteArray large = formatRecovery(RecoveryState{}, kChanged, 2);
    large.append(QByteArray(maxRecoveryFileSize(), '#'));
    writeRaw(QDir(folderPath()).filePath(name(3)), large);
    writeRaw(QDir(folderPath()).filePath(QStringLiteral("notes.txt")), "not named as a game: never looked at\n");
    QStringList expected{
        QStringLiteral("the unsaved game %1 is not recovered: line 1: not the first line of an unsaved game of "
                       "Padrune's"),
        QStringLiteral("the unsaved game %1 is not recovered: It is larger than an unsaved game can be (%2 bytes at "
                       "most).")};
    expected[0] = expected[0].arg(QDir::toNativeSeparators(QDir(folderPath()).filePath(name(2))));
    expected[1] =
        expected[1].arg(QDir::toNativeSeparators(QDir(folderPath()).filePath(name(3)))).arg(maxRecoveryFileSize());
#ifndef _WIN32
    const QString fifo = QDir(folderPath()).filePath(name(4));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    expected.append(QStringLiteral("the unsaved game %1 is not recovered: It is not a regular file.").arg(fifo));
    const QString link = QDir(folderPath()).filePath(name(5));
    ASSERT_TRUE(QFile::link(good, link));
    expected.append(
        QStringLiteral("the unsaved game %1 is not recovered: It is a link, which is not followed.").arg(link));
    if (::geteuid() == 0) {
        const QString others = putKeptGame(name(6), QStringLiteral("Someone else's"), 6);
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), test::nobodyUid(), test::nobodyGid()), 0);
        expected.append(
            QStringLiteral("the unsaved game %1 is not recovered: It belongs to another user (nobody).").arg(others));
    }
#endif
    test::CapturedStandardError said;

    for (int listing = 0; listing < 2; ++listing) {
        const QList<KeptGame> kept = folder.keptGames();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0].gameName, QStringLiteral("Good"));
    }

    QStringList lines = said.lines();
    for (QString &line : lines)
        line.remove(0, platform::executableBaseName().size() + 2);
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected);
}

// Files that cannot be recovered never take a game's place: the newest eight that can be read
// are listed whatever lies beside them, and when a new game comes, a file of the user's own that
// was refused goes as the kept games go, after every one of them, the newest staying longest.
// What is no file of the user's own stays as it is.
TEST_F(RecoveryFolderTest, RefusedFilesHideNoGameAndGoAfterTheGamesWhenRoomIsMade)
{
    struct Case {
        const char *label;
        int games;
        int refused;
        int refusedThatStay;  // the newest
    };
    for (const Case &c : {Case{"eightGames", RecoveryFolder::kKeptGames, 4, 0}, Case{"twoGames", 2, 9, 6}}) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recovery"));
        ASSERT_TRUE(QDir().mkpath(path));
        const auto fileNamed = [&path](const char *letters, int n) {
            return QDir(path).filePath(
                QStringLiteral("unsaved-20260101-120000000-%1%2.txt").arg(letters).arg(n, 2, 10, QLatin1Char('0')));
        };
        const QDateTime earlier = QDateTime::currentDateTimeUtc().addDays(-10);
        QStringList games;
        QStringList expected;
        for (int n = 0; n < c.games; ++n) {
            games.append(fileNamed("game", n));
            writeRaw(games.back(), formatRecovery(named(QStringLiteral("Game %1").arg(n)), kChanged, quint64(n + 1)));
            expected.prepend(QStringLiteral("Game %1").arg(n));
        }
        // Newer than every game, by the clock and by the files' times: garbage, a file cut short,
        // one too large.
        QStringList refused;
        const QByteArray whole = formatRecovery(typedOverTheWorkedExample(), kChanged, 99);
        for (int n = 0; n < c.refused; ++n) {
            refused.append(fileNamed("refd", n));
            const QByteArray bytes = n % 3 == 0   ? QByteArray("garbage\n")
                                     : n % 3 == 1 ? whole.left(whole.indexOf("HatUp") + 3)
                                                  : whole + QByteArray(maxRecoveryFileSize(), '#');
            writeRaw(refused.back(), bytes);
            QFile file(refused.back());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(earlier.addSecs(60 * n), QFileDevice::FileModificationTime));
        }
        QStringList notTheUsersFiles;
#ifndef _WIN32
        notTheUsersFiles.append(fileNamed("pipe", 0));
        ASSERT_EQ(::mkfifo(QFile::encodeName(notTheUsersFiles.back()).constData(), 0600), 0);
        notTheUsersFiles.append(fileNamed("link", 0));
        ASSERT_TRUE(QFile::link(refused.front(), notTheUsersFiles.back()));
#endif
        RecoveryFolder folder(path);
        test::CapturedStandardError said;

        QStringList listed;
        for (const KeptGame &game : folder.keptGames())
            listed.append(game.gameName);
        EXPECT_EQ(listed, expected);

        ASSERT_TRUE(folder.keep(named(QStringLiteral("New"))));
        folder.finishWrites();
        QStringList stay = games + refused.mid(c.refused - c.refusedThatStay) + notTheUsersFiles;
        stay.append(folder.currentFile());
        for (QString &file : stay)
            file = QFileInfo(file).fileName();
        stay.sort();
        EXPECT_EQ(test::entriesOf(path), stay);
    }
}

#ifndef _WIN32
// A file of the user's own that cannot be read (here one the user made unreadable) is no file
// refused: it stays, to be read once it can be.
TEST(RecoveryFolderOfAUser, FilesThatCannotBeReadStayWhenRoomIsMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user (CI runs as root)";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("padrune/recovery"));
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList unreadable;
    for (int n = 0; n < RecoveryFolder::kKeptGames + 2; ++n) {
        const QString file = QDir(path).filePath(QStringLiteral("unsaved-20260101-120000000-game%1a.txt").arg(n));
        RecoveryState state;
        state.store.GameName = QStringLiteral("Game %1").arg(n);
        writeRaw(file, formatRecovery(state, kChanged, quint64(n + 1)));
        if (n < 2) {
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
            unreadable.append(QFileInfo(file).fileName());
        }
    }
    for (const QString &owned : {dir.filePath(QStringLiteral("padrune")), path})
        ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), test::nobodyUid(), test::nobodyGid()), 0);
    for (const QString &name : test::entriesOf(path))
        ASSERT_EQ(
            ::chown(QFile::encodeName(QDir(path).filePath(name)).constData(), test::nobodyUid(), test::nobodyGid()), 0);
    test::CapturedStandardError said;
    test::ActingAs nobody(test::nobodyUid(), test::nobodyGid());
    ASSERT_TRUE(nobody.active()) << nobody.why().toStdString();

    RecoveryFolder folder(path);
    ASSERT_TRUE(folder.keep(RecoveryState{}));
    folder.finishWrites();

    for (const QString &name : unreadable)
        EXPECT_TRUE(test::entriesOf(path).contains(name)) << name.toStdString();
    EXPECT_EQ(test::entriesOf(path).size(), RecoveryFolder::kKeptGames + 2 + 1);
}
#endif

// What a run killed in the middle of a write leaves beside a kept file: the finished file under
// its temporary name (unsaved-….txt.XXXXXX), whole where the file system has unnamed files,
// perhaps cut where it has not. The next run's folder tidies them up before it lists anything:
// a whole game newer than its kept file is offered in that file's place, everything else of an
// earlier run goes; what is no file of the user's own, or was made during the run (a write under
// way), stays.
TEST(RecoveryFolderLeftovers, ANewerWholeGameTakesItsKeptFilesPlaceAndTheRestGo)
{
    const QString kept = QStringLiteral("unsaved-20260101-120000000-aaaaaa.txt");
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto game = [](const char *name, quint64 sequence) {
        RecoveryState state;
        state.store.GameName = QString::fromLatin1(name);
        return formatRecovery(state, kChanged, sequence);
    };
    const QByteArray cut = game("Cut", 9).chopped(4);
    struct Leftover {
        const char *suffix;
        QByteArray bytes;
        bool duringTheRun = false;
        bool link = false;  // to the kept file
    };
    struct Case {
        const char *label;
        std::optional<QByteArray> keptFile;  // none: no kept file
        std::vector<Leftover> leftovers;
        const char *offered;             // the game the kept file holds afterwards; none: no file
        std::vector<const char *> stay;  // the leftovers that stay
    };
    const std::vector<Case> cases{
        {"newerWholeGame", game("Old", 5), {{"Ab12Cd", game("Newer", 6)}}, "Newer", {}},
        {"theNewestOfTwo", game("Old", 5), {{"Ab12Cd", game("Newer", 6)}, {"Xy34Zw", game("Newest", 7)}}, "Newest", {}},
        {"olderGame", game("Old", 5), {{"Ab12Cd", game("Older", 4)}}, "Old", {}},
        {"cutShort", game("Old", 5), {{"Ab12Cd", cut}}, "Old", {}},
        {"noKeptFile", std::nullopt, {{"Ab12Cd", game("Newer", 6)}}, "Newer", {}},
        {"aKeptFileCutShort", cut, {{"Ab12Cd", game("Newer", 6)}}, "Newer", {}},
        {"garbageOnly", std::nullopt, {{"Ab12Cd", "garbage\n"}}, nullptr, {}},
        {"madeDuringTheRun", game("Old", 5), {{"Ab12Cd", game("Newer", 6), true}}, "Old", {"Ab12Cd"}},
#ifndef _WIN32
        {"aLink", game("Old", 5), {{"Ab12Cd", {}, false, true}}, "Old", {"Ab12Cd"}},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString folderPath = dir.filePath(QStringLiteral("recovery"));
        ASSERT_TRUE(QDir().mkpath(folderPath));
        const QString keptPath = QDir(folderPath).filePath(kept);
        if (c.keptFile)
            writeRaw(keptPath, *c.keptFile);
        for (const Leftover &leftover : c.leftovers) {
            const QString path = keptPath + QLatin1Char('.') + QLatin1String(leftover.suffix);
            if (leftover.link) {
                ASSERT_TRUE(QFile::link(keptPath, path));
                continue;
            }
            writeRaw(path, leftover.bytes);
            if (!leftover.duringTheRun) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(earlier, QFileDevice::FileModificationTime));
            }
        }
        // Named as no leftover: never looked at.
        writeRaw(QDir(folderPath).filePath(QStringLiteral("notes.txt.Ab12Cd")), "the user's\n");
        test::CapturedStandardError said;

        RecoveryFolder folder(folderPath);
        const QList<KeptGame> listed = folder.keptGames();

        QStringList expected{QStringLiteral("notes.txt.Ab12Cd")};
        for (const char *suffix : c.stay)
            expected.append(kept + QLatin1Char('.') + QLatin1String(suffix));
        if (c.offered) {
            expected.append(kept);
            ASSERT_EQ(listed.size(), 1);
            EXPECT_EQ(listed[0].path, keptPath);
            EXPECT_EQ(listed[0].gameName, QLatin1String(c.offered));
        } else if (c.keptFile) {
            expected.append(kept);
        }
        expected.sort();
        EXPECT_EQ(test::entriesOf(folderPath), expected);
    }
}

// The folder itself in another's hands: nothing in it is read, nothing is written there, whether
// the link is the recovery folder or the data folder it lies in (a link at either leads the
// games as far); said each time with the link's name.
TEST_F(RecoveryFolderTest, AFolderThatIsALinkIsNeitherReadNorWritten)
{
    for (const bool dataFolder : {false, true}) {
        SCOPED_TRACE(dataFolder ? "the data folder a link" : "the recovery folder a link");
        QTemporaryDir home;
        const QString recovery = home.filePath(QStringLiteral("padrune/recovery"));
        const QString link = dataFolder ? QFileInfo(recovery).absolutePath() : recovery;
        // What the link leads to, with a kept game in its recovery folder.
        QTemporaryDir elsewhere;
        const QString kept = elsewhere.filePath(QStringLiteral("recovery"));
        ASSERT_TRUE(QDir().mkpath(kept));
        writeRaw(QDir(kept).filePath(name(1)), formatRecovery(named(QStringLiteral("Good")), kChanged, 1));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
#ifdef Q_OS_WIN
        GTEST_SKIP() << "QFile::link makes a shortcut on Windows, no link a folder can be reached through";
#endif
        if (!QFile::link(dataFolder ? elsewhere.path() : kept, link))
            GTEST_SKIP() << "this system makes no symbolic links";
        RecoveryFolder linked(recovery);
        test::CapturedStandardError said;

        EXPECT_TRUE(linked.keptGames().isEmpty());
        EXPECT_FALSE(linked.keep(named(QStringLiteral("Falcon"))));
        linked.finishWrites();

        EXPECT_EQ(test::entriesOf(kept), QStringList{name(1)});
        EXPECT_EQ(said.lines().size(), 2) << said.lines().join(QLatin1Char('|')).toStdString();
        for (const QString &line : said.lines())
            EXPECT_TRUE(line.endsWith(QStringLiteral("%1 is a link, which is not followed").arg(link)))
                << line.toStdString();
    }
}

// A write cut short (here by a full disk) leaves the last one whole: what comes back after a
// crash is the last programming written, never half of the next.
TEST(RecoveryFolderOnADisk, AWriteThatFailsLeavesTheLastWrittenGameWhole)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    // In a folder of the disk's, as the data folder holds it: the disk's own root is a mount
    // point, which Windows (and Wine) shows as a link.
    RecoveryFolder folder(disk.filePath(QStringLiteral("padrune/recovery")));
    RecoveryState small;
    small.store.GameName = QStringLiteral("Small");
    ASSERT_TRUE(folder.keep(small));
    folder.finishWrites();
    const QString file = folder.currentFile();
    const QByteArray before = readAll(file);
    ASSERT_TRUE(disk.fill());

    test::CapturedStandardError said;
    // Said once, however often it fails.
    RecoveryState longer = longestState();
    EXPECT_TRUE(folder.keep(longer));
    folder.finishWrites();
    longer.store.GameName.chop(1);
    EXPECT_TRUE(folder.keep(longer));
    folder.finishWrites();

    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(readRecovery(readAll(file)).state, small);
    EXPECT_EQ(said.lines().size(), 1) << said.lines().join(QLatin1Char('|')).toStdString();
}

// A fault that makes the writes of the kept file fail until it is put right.
struct WriteFaultCase {
    const char *label;
    bool onASmallDisk;
    void (*make)(test::SmallTmpfs *disk, const QString &file);
    void (*putRight)(test::SmallTmpfs *disk, const QString &file);
    friend void PrintTo(const WriteFaultCase &c, std::ostream *os) { *os << c.label; }
};

class AWriteThatFailed : public ::testing::TestWithParam<WriteFaultCase> {};

// The typing of the last keep before the fault went away is on disk at the next keep, though
// it is the same: a write asked for is not one done.
TEST_P(AWriteThatFailed, IsMadeAgainByTheNextKeepOfTheSameGame)
{
    const WriteFaultCase &c = GetParam();
    QTemporaryDir dir;
    std::unique_ptr<test::SmallTmpfs> disk;
    QString base = dir.path();
    if (c.onASmallDisk) {
        disk = std::make_unique<test::SmallTmpfs>();
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
        base = disk->path();
    }
    // In a folder of its own, as the data folder holds it: a disk's root is a mount point, which
    // Windows (and Wine) shows as a link.
    RecoveryFolder folder(QDir(base).filePath(QStringLiteral("padrune/recovery")));
    RecoveryState small;
    small.store.GameName = QStringLiteral("Small");
    ASSERT_TRUE(folder.keep(small));
    folder.finishWrites();
    const QString file = folder.currentFile();
    c.make(disk.get(), file);
    test::CapturedStandardError said;

    const RecoveryState typed = longestState();
    EXPECT_TRUE(folder.keep(typed));
    folder.finishWrites();
    ASSERT_NE(readRecovery(readAll(file)).state, typed) << "the fault let the write through";
    c.putRight(disk.get(), file);
    EXPECT_TRUE(folder.keep(typed));
    folder.finishWrites();

    EXPECT_EQ(readRecovery(readAll(file)).state, typed);
    EXPECT_EQ(said.lines().size(), 1) << said.lines().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AWriteThatFailed,
    ::testing::Values(WriteFaultCase{"fullDisk", true, [](test::SmallTmpfs *disk, const QString &) { disk->fill(); },
                                     [](test::SmallTmpfs *disk, const QString &) {
                                         QFile::remove(disk->filePath(QStringLiteral("filler")));
                                     }},
                      WriteFaultCase{"aFolderInTheFilesPlace", false,
                                     [](test::SmallTmpfs *, const QString &file) {
                                         QFile::remove(file);
                                         QDir().mkdir(file);
                                     },
                                     [](test::SmallTmpfs *, const QString &file) { QDir().rmdir(file); }}),
    [](const auto &info) { return std::string(info.param.label); });

#ifndef _WIN32
// What stands at the kept file's name in its place, put there while the program runs.
struct InTheFilesPlaceCase {
    const char *label;
    // Puts it at file; elsewhere is where a link leads.
    void (*put)(const QString &file, const QString &elsewhere);
    const char *what;
    friend void PrintTo(const InTheFilesPlaceCase &c, std::ostream *os) { *os << c.label; }
};

class InTheKeptFilesPlace : public ::testing::TestWithParam<InTheFilesPlaceCase> {};

// Only a file of the program's own is written: whatever else is there, and what a link leads
// to, stays as it was, and the write fails as any other.
TEST_P(InTheKeptFilesPlace, ALinkOrAPipeIsNeitherWrittenNorFollowed)
{
    const InTheFilesPlaceCase &c = GetParam();
    QTemporaryDir dir;
    RecoveryFolder folder(dir.filePath(QStringLiteral("recovery")));
    RecoveryState state;
    state.store.GameName = QStringLiteral("Kept");
    ASSERT_TRUE(folder.keep(state));
    folder.finishWrites();
    const QString file = folder.currentFile();
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::remove(file));
    c.put(file, elsewhere);
    const QByteArray before = readAll(elsewhere);
    struct stat placed {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &placed), 0);
    test::CapturedStandardError said;

    state.store.GameName = QStringLiteral("Changed");
    EXPECT_TRUE(folder.keep(state));
    folder.finishWrites();

    EXPECT_EQ(readAll(elsewhere), before);
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, placed.st_mode);
    EXPECT_EQ(after.st_ino, placed.st_ino);
    EXPECT_EQ(said.lines().size(), 1) << said.lines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(said.lines().value(0).endsWith(
        QStringLiteral("%1 is %2; only a regular file is replaced.").arg(file, QLatin1String(c.what))))
        << said.lines().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Things, InTheKeptFilesPlace,
                         ::testing::Values(InTheFilesPlaceCase{"aLinkToAFile",
                                                               [](const QString &file, const QString &elsewhere) {
                                                                   writeRaw(elsewhere, "the user's file\n");
                                                                   ASSERT_TRUE(QFile::link(elsewhere, file));
                                                               },
                                                               "a link, which is not followed"},
                                           InTheFilesPlaceCase{"aLinkLeadingNowhere",
                                                               [](const QString &file, const QString &elsewhere) {
                                                                   ASSERT_TRUE(QFile::link(elsewhere, file));
                                                               },
                                                               "a link, which is not followed"},
                                           InTheFilesPlaceCase{
                                               "aPipe",
                                               [](const QString &file, const QString &) {
                                                   ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
                                               },
                                               "a pipe (FIFO)"}),
                         [](const auto &info) { return std::string(info.param.label); });
#endif

}  // namespace
}  // namespace padrune
