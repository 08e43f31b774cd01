// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Games kept for recovery: whatever the user stored or typed and did not save in a file, kept
// in a file of the user's data folder, so that Exit, New, an open or a crash throws nothing away.
namespace padrune {

// A control's six texts in the order unsaved typing keeps them (and the recovery file writes
// them): Up, Up remark, Middle, Middle remark, Down, Down remark.
inline constexpr std::array<QString RockerSet::*, 6> kTypedControlFields{&RockerSet::Up,   &RockerSet::UpRemark,
                                                                         &RockerSet::Mid,  &RockerSet::MidRemark,
                                                                         &RockerSet::Down, &RockerSet::DownRemark};

// What was typed for a control and not saved (the button editor reports its boxes so).
struct UnsavedButtonTyping {
    ControlId control = ControlId::WCS1;
    std::array<QString, kTypedControlFields.size()> texts;

    friend bool operator==(const UnsavedButtonTyping &, const UnsavedButtonTyping &) = default;
};

// The six texts typed for a control, as a RockerSet holds them, and back.
RockerSet textsOf(const UnsavedButtonTyping &typed);
UnsavedButtonTyping typingOf(ControlId control, const RockerSet &texts);

// What was typed for the throttle and not saved, in the order of the store's kThrottleFields.
using UnsavedThrottleTyping = std::array<QString, kThrottleFields.size()>;

// A programming as it is kept for recovery: the store (but the current control) and what was
// typed in the editors' boxes and not saved.
struct RecoveryState {
    ProgrammingStore store;
    std::optional<UnsavedButtonTyping> buttons;
    std::optional<UnsavedThrottleTyping> throttle;

    bool withUnsavedTyping() const { return buttons || throttle; }
    friend bool operator==(const RecoveryState &, const RecoveryState &) = default;
};

// The text of a recovery file: UTF-8, one line a field, and a last line that says the file
// ends there. changed is when the programming was last changed, as the user is shown it (to the
// millisecond); sequence (from 1) orders the writes of the folder's files, each one more than
// the largest before it, whatever the clock says.
QByteArray formatRecovery(const RecoveryState &state, const QDateTime &changed, quint64 sequence);

struct RecoveryRead {
    std::optional<RecoveryState> state;
    QDateTime changed;     // UTC
    quint64 sequence = 0;  // from 1
    QString reason;        // why the file was refused: its line and what was wrong there
};

// The exact inverse of formatRecovery: only what it writes is read, so that what is read is
// written again as the same bytes. Anything else is refused with its line and the reason: a
// file cut short, at a line's end too (it lacks its end line), a value longer than its box, a
// line out of its place, a carriage return or a time the writer would not write, and the files
// of earlier formats, which end without a word. The CurrentControl of the store is empty.
RecoveryRead readRecovery(QByteArrayView bytes);

// The largest recovery file there can be: the largest programming with the unsaved texts of
// both editors, every character at its longest. Nothing larger is read.
qint64 maxRecoveryFileSize();

// A game kept for recovery, as the File menu lists it.
struct KeptGame {
    QString path;
    QString gameName;
    QDateTime changed;  // UTC
    bool withUnsavedTyping = false;
};

// The folder of the games kept for recovery. The programming of the run has a file of its own
// there (the current file), written whole after each change while it holds anything that is in
// no file; when the programming gives way to another, its file stays, one of the kept games.
// They are ordered by the sequence numbers of their last writes, which only grow (a clock set
// back does not make the newest look oldest). A file of the folder's naming that is the user's
// own and was read and refused (garbage, cut, too large, of an earlier format) is no kept game
// and hides none: it is said once a run on standard error, and pruned as the rest, after every
// game that can be read, the newest first by when it was last changed. When a new file is made,
// everything beyond the newest kKeptGames goes. What the folder holds that is no file of the
// user's own (a link, a pipe, another user's) or that could not be read (one the user made
// unreadable, the file-handle limit reached) is said the same way and never removed.
//
// The folder, and the one it lies in (the user's data folder, or a portable program's), must be
// folders of the user's own and no links: a link at either name leads the games elsewhere
// alike, so either is neither read nor written, and said so. Folders above are followed.
//
// A write cut short (the program killed between naming the finished file and renaming it onto
// the kept file, or while writing it where the file system has no unnamed files) leaves it
// beside the kept file under a temporary name, unsaved-….txt.XXXXXX. The first thing the folder
// does is to tidy such leftovers up, those an earlier run left (older than this run's first
// folder; a newer one may be a write under way) that are regular files of the user's own: one
// that holds a whole game newer than its kept file takes the kept file's place, so that the game
// offered is the one written last; every other goes. Anything else under such a name is left.
//
// The files are written and removed by a thread of the folder's own, in the order asked, so
// that a command never waits for the disk: the programming is handed over at once, its text is
// made, numbered and written a moment later (flushed to disk, which can take milliseconds).
// Only the latest programming waiting for a file is written, and only as a regular file: a
// link or a pipe at its name is refused, left as it is with what it leads to. A write that
// fails leaves the file before it whole, is said once on standard error, and is made again by
// the next keep, also of the same programming: only a write that succeeded counts as done. The
// folder finishes what it was asked before it goes.
class RecoveryFolder {
public:
    static constexpr int kKeptGames = 8;

    explicit RecoveryFolder(const QString &folder);
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder &) = delete;
    RecoveryFolder &operator=(const RecoveryFolder &) = delete;

    QString folder() const { return folder_; }
    // The file of the run's programming; empty while it has none.
    QString currentFile() const { return current_; }

    // From now on the owner hears when unsaved work cannot be kept (the folder cannot be had, a
    // write fails): the folder, as the user reads it, and why, once a run for each reason. It
    // hears on the thread that made the folder (the window's), from its event loop, never inside
    // a call of the folder's; context is an object of that thread, and once it is gone nothing
    // is told.
    using CannotKeep = std::function<void(const QString &folder, const QString &reason)>;
    void onCannotKeep(QObject *context, CannotKeep told);

    // Writes the programming to its file, made in the folder the first time (the folder too,
    // and again where it was removed meanwhile). Nothing is written when the file holds that
    // programming already. False where the folder cannot be had, said as any failure to keep.
    bool keep(const RecoveryState &state);
    // The programming holds nothing that is in no file any more: its file goes.
    void discard();
    // The programming gives way to another: its file stays, one of the kept games.
    void letGo();
    // A kept game, read as state, becomes the run's programming: its file is the one written
    // from now on, and only once the programming differs from what it holds.
    void adopt(const QString &path, const RecoveryState &state);

    // The kept games, the newest first, the run's own file left out; at most kKeptGames. Waits
    // for the writes asked so far, and reads the folder.
    QList<KeptGame> keptGames();
    // The same, read by the writer after the writes asked so far, so that the caller never
    // waits for the disk (a slow or hung one holds up the list, not the window). done has them
    // on the thread that made the folder (the window's), from its event loop; context is an
    // object of that thread, and once it is gone done is not called.
    void listKeptGames(QObject *context, std::function<void(QList<KeptGame>)> done);
    // One kept game, read again as it is now.
    RecoveryRead read(const QString &path) const;

    // Returns once every write and removal asked for so far is done.
    void finishWrites() const;

private:
    // What the writer is asked to do, in the order asked.
    struct Task {
        enum class Kind {
            Write,     // the state, numbered, unless the file is known to hold it
            Remove,    // the file
            Adopt,     // nothing: the file is known to hold the state, just read from it
            MakeRoom,  // for the new file: the kept games beyond the newest go
            List,      // the kept games beside the file, for done
            Tidy,      // what writes cut short by an earlier run left
        };
        Task(Kind kind, const QString &path, std::optional<RecoveryState> state = std::nullopt,
             const QDateTime &changed = {})
            : kind(kind), path(path), state(std::move(state)), changed(changed)
        {}

        Kind kind;
        QString path;
        std::optional<RecoveryState> state;
        QDateTime changed;
        QPointer<QObject> context;
        std::function<void(QList<KeptGame>)> done;
    };
    // The state a file holds as far as the writer knows: only a write that succeeded, or a file
    // read whole, makes it known.
    struct OnDisk {
        QString path;
        RecoveryState state;
    };

    // A game in the folder, with the sequence number of its last write.
    struct Found {
        KeptGame game;
        quint64 sequence = 0;
    };
    // A file of the user's own, of the folder's naming, that was read and refused.
    struct Refused {
        QString path;
        QDateTime modified;
    };
    // What the folder holds, the run's own file too: the games that can be read, the newest
    // first, and the files refused, the newest first.
    struct Contents {
        QList<Found> games;
        QList<Refused> refused;
    };

    Contents lookAtFolder();
    QList<Found> everyGame() { return lookAtFolder().games; }
    void tidy();
    // The newest kKeptGames but the one at path.
    QList<KeptGame> keptBeside(const QString &path);
    void tellOnce(const QString &text);
    // Says on standard error that the work cannot be kept, and has the owner told why.
    void cannotKeep(const QString &text, const QString &reason);
    void tellOwner(const QString &reason);
    void ask(Task task);
    void work();
    void write(const Task &task);
    quint64 nextSequence();
    void makeRoom(const QString &newFile);

    QString folder_;
    QString current_;
    // Of the thread that made the folder: the owner, and the reasons it was told.
    QPointer<QObject> ownerContext_;
    CannotKeep cannotKeep_;
    QSet<QString> toldOwner_;
    // Lives on the thread that made the folder: what the writer hands to that thread is queued
    // to it, and dropped with it when the folder goes.
    QObject relay_;
    // The writer's own: what it knows of the files, which nothing else touches.
    std::optional<OnDisk> onDisk_;
    std::optional<quint64> largestSequence_;  // found in the folder once, then counted on

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool ending_ = false;
    QSet<QString> told_;
    std::thread writer_;
};

}  // namespace padrune
