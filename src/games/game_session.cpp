// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_session.h"

#include <QUndoCommand>

#include <utility>

namespace padrune {


// One step of the history: the store before and after it whole. The texts are shared with the
// store (Qt's implicit sharing), so a step costs little more than the values it changed.
class StoreStep : public QUndoCommand {
public:
    StoreStep(GameSession &session, const QString &text, ProgrammingStore before, ProgrammingStore after,
              std::optional<std::pair<QByteArray, QByteArray>> files)
        : QUndoCommand(text),
          session_(session),
          before_(std::move(before)),
          after_(std::move(after)),
          files_(std::move(files))
    {}

    void undo() override { apply(before_, files_ ? &files_->first : nullptr); }
    void redo() override { apply(after_, files_ ? &files_->second : nullptr); }

    void amend(const StoreEdit &edit)
    {
        edit(after_);
        apply(after_, nullptr);
    }

private:
    void apply(const ProgrammingStore &to, const QByteArray *file)
    {
        if (file)
            session_.setFileOfStep(*file);
        session_.setStore(to);
    }

    GameSession &session_;
    ProgrammingStore before_;
    ProgrammingStore after_;
    // The game's file before and after, for the steps that change it.
    std::optional<std::pair<QByteArray, QByteArray>> files_;
};

GameSession::GameSession(QObject *parent) : QObject(parent)
{
    // No limit to the steps: a run's history is small (the texts are shared between steps).
    history_.setUndoLimit(0);
    // Heard once the history has moved: its clean state is then the store's.
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        if (!quiet_)
            Q_EMIT changed();
    });
}

GameSession::~GameSession()
{
    // The history empties itself as it goes, which is no change anyone may hear of.
    quiet_ = true;
    history_.disconnect(this);
}

void GameSession::setCurrentControl(const QString &key)
{
    store_.CurrentControl = key;
}

void GameSession::setStore(const ProgrammingStore &store)
{
    // Where the user is stays where it is: the editors show the result there.
    const QString current = store_.CurrentControl;
    store_ = store;
    store_.CurrentControl = current;
}

bool GameSession::change(const QString &step, const StoreEdit &edit)
{
    ProgrammingStore after = store_;
    edit(after);
    // Where the user is is not part of the game.
    after.CurrentControl = store_.CurrentControl;
    if (after == store_)
        return false;
    // The edit may have told the typing anew, as the boxes show its result.
    buttonTypingOfStep_ = buttonTyping_;
    throttleTypingOfStep_ = throttleTyping_;
    history_.push(new StoreStep(*this, step, store_, after, std::nullopt));
    return true;
}

void GameSession::replace(const QString &step, const ProgrammingStore &next, const QByteArray &file, bool filed)
{
    ProgrammingStore after = next;
    after.CurrentControl = store_.CurrentControl;
    // The file holds the game before anyone hears of it, so recovery never keeps it.
    quiet_ = true;
    history_.push(new StoreStep(*this, step, store_, after, std::make_pair(file_, file)));
    quiet_ = false;
    if (filed)
        history_.setClean();
    Q_EMIT changed();
}

void GameSession::amendLastStep(const StoreEdit &edit)
{
    const int last = history_.index() - 1;
    // Only a step of this session's own, and only the newest one, is made whole.
    auto *step = last >= 0 ? dynamic_cast<StoreStep *>(const_cast<QUndoCommand *>(history_.command(last))) : nullptr;
    if (!step || last != history_.count() - 1)
        return;
    step->amend(edit);
    Q_EMIT changed();
}

void GameSession::begin(const ProgrammingStore &store, bool filed)
{
    quiet_ = true;
    history_.clear();
    quiet_ = false;
    if (!filed)
        history_.resetClean();
    setStore(store);
    Q_EMIT changed();
}

void GameSession::setFile(const QByteArray &absolute)
{
    file_ = absolute;
    history_.setClean();
    // The store is the same, but it is in a file now: recovery lets go of it.
    Q_EMIT changed();
}

bool GameSession::typingIsTheLastSteps() const
{
    return history_.canUndo() && buttonTyping_ == buttonTypingOfStep_ && throttleTyping_ == throttleTypingOfStep_;
}

void GameSession::reportButtonTyping(const std::optional<UnsavedButtonTyping> &typed)
{
    buttonTyping_ = typed;
    Q_EMIT this->typed();
}

void GameSession::reportThrottleTyping(const std::optional<UnsavedThrottleTyping> &typed)
{
    throttleTyping_ = typed;
    Q_EMIT this->typed();
}

RecoveryState GameSession::recoveryState() const
{
    RecoveryState state;
    state.store = store_;
    state.store.CurrentControl.clear();
    // Only what differs from the store is typing the user would lose.
    if (buttonTyping_) {
        if (textsOf(*buttonTyping_) != store_.rocker(buttonTyping_->control))
            state.buttons = buttonTyping_;
    }
    if (throttleTyping_) {
        for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
            const auto field = kThrottleFields[i];
            if (carriesValue(store_.GameType, field) && (*throttleTyping_)[i] != store_.*field) {
                state.throttle = throttleTyping_;
                break;
            }
        }
    }
    return state;
}

bool GameSession::inNoFile(const RecoveryState &state) const
{
    if (state.withUnsavedTyping())
        return true;
    if (!file_.isEmpty())
        return !history_.isClean();
    return holdsProgramming(state.store);
}

}  // namespace padrune
