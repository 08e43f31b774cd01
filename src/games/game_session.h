// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "games/recovery.h"
#include "store/programming_store.h"
#include "store/store_change.h"

#include <QByteArray>
#include <QObject>
#include <QUndoStack>

#include <optional>

namespace padrune {

namespace test {
struct SessionAccess;
}


// The game being edited: its programming store, the file it belongs to and what the editors
// report typed and not saved. Every change of the store is a step on its history (Qt's undo
// stack), and every change, a step taken back or again included, ends in one changed() signal:
// recovery, the overview and every other view follow that signal, never a change site.
class GameSession : public QObject {
    Q_OBJECT
public:
    explicit GameSession(QObject *parent = nullptr);
    ~GameSession() override;

    const ProgrammingStore &store() const { return store_; }

    // Which control the editors show: where the user is, not a change of the game.
    void setCurrentControl(const QString &key);

    // One step: the edit made on a copy of the store, kept under its name when it changed
    // anything (changed() follows); an edit that changes nothing (a refused Save) is no step.
    // Returns whether the store changed.
    bool change(const QString &step, const StoreEdit &edit);
    // The whole programming replaced as one step (New, an open, a recovery), and with it the
    // game's file (empty: none); the current control stays the editors'. Taken back, the game
    // before it comes back with its file.
    // filed: the file holds the game as it is (an open).
    void replace(const QString &step, const ProgrammingStore &next, const QByteArray &file, bool filed = false);
    // The last step made whole with what came of it (New's name, asked for after the store was
    // emptied): still one step.
    void amendLastStep(const StoreEdit &edit);
    // A game begun afresh (the start's Continue): the store as given, with no history before it.
    // filed: whether the game's file holds it as it is.
    void begin(const ProgrammingStore &store, bool filed);

    QUndoStack &history() { return history_; }
    const QUndoStack &history() const { return history_; }

    // The file Save Game writes, as the system names it; empty when there is none.
    QByteArray fileName() const { return file_; }
    // The game was opened from, or saved to, the file: it holds the store as it is now.
    void setFile(const QByteArray &absolute);

    // What the editors report typed in their boxes since they were filled from the store;
    // nullopt when the boxes show the store. The typing that differs from the store is the
    // user's unsaved work.
    void reportButtonTyping(const std::optional<UnsavedButtonTyping> &typed);
    void reportThrottleTyping(const std::optional<UnsavedThrottleTyping> &typed);
    const std::optional<UnsavedButtonTyping> &buttonTyping() const { return buttonTyping_; }
    const std::optional<UnsavedThrottleTyping> &throttleTyping() const { return throttleTyping_; }
    // Whether what the boxes hold is what the last step put there (a game type's layout puts
    // "100" in the rate box): no typing of the user's since.
    bool typingIsTheLastSteps() const;

    // The game as it is kept for recovery: the store without its current control, and the
    // typing where it differs from what the store holds (for the throttle, on the values its
    // game type carries).
    RecoveryState recoveryState() const;
    // Whether the state holds anything that is in no file: unsaved typing; else, with a file,
    // any step since it was opened or saved (the history's clean state); else any programming.
    bool inNoFile(const RecoveryState &state) const;

Q_SIGNALS:
    // The store changed: a step, or one taken back or again.
    void changed();
    // The editors reported typing, or that the boxes show the store again.
    void typed();

private:
    friend struct test::SessionAccess;
    friend class StoreStep;
    void setStore(const ProgrammingStore &store);
    void setFileOfStep(const QByteArray &file) { file_ = file; }
    // Set while a step is made that says changed() once it is whole.
    bool quiet_ = false;

    ProgrammingStore store_;
    QUndoStack history_;
    QByteArray file_;
    std::optional<UnsavedButtonTyping> buttonTyping_;
    std::optional<UnsavedThrottleTyping> throttleTyping_;
    // The typing as the last step left it.
    std::optional<UnsavedButtonTyping> buttonTypingOfStep_;
    std::optional<UnsavedThrottleTyping> throttleTypingOfStep_;
};

}  // namespace padrune
