// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QChar;
class QDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace padrune::ui {

class Forms;

enum class MessageIcon { None, Critical, Exclamation };

// The program's two modal boxes. Everything goes through this interface so that tests can
// script the answers and record every box shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with the OK button alone under the application title. A CR LF in the text
    // is a line break.
    virtual void messageBox(const QString &text, MessageIcon icon) = 0;

    // Offers defaultText, selected, so that typing replaces it. Returns the text in the box
    // unchanged on OK, or defaultText on Cancel (the empty text when none was offered).
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = QString()) = 0;

    // A question with Yes and No under the application title; true for Yes.
    virtual bool questionBox(const QString &text) = 0;
};

// The real boxes, built on QMessageBox and QInputDialog.
class QtDialogs : public Dialogs {
public:
    using CharFilter = std::function<bool(QChar)>;
    using ParentProvider = std::function<QWidget *()>;

    // applicationTitle: the title of every message box. acceptChar: which characters the
    // input box takes (all when empty). parent: the window the boxes are shown over.
    QtDialogs(QString applicationTitle, CharFilter acceptChar = {}, ParentProvider parent = {});
    // The boxes belong to the window whose command shows them: the program's active window,
    // which its forms know even while the window system has none, as between two boxes. F1 in
    // a box opens the help at that window's topic, also when the command has hidden the window
    // (the game-name box of Continue and New).
    void showOver(Forms &forms);

    void messageBox(const QString &text, MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = QString()) override;
    bool questionBox(const QString &text) override;

    // The boxes as they would be shown, for inspection.
    std::unique_ptr<QMessageBox> buildMessageBox(const QString &text, MessageIcon icon) const;
    std::unique_ptr<QInputDialog> buildInputBox(const QString &prompt, const QString &title,
                                                const QString &defaultText = QString()) const;
    std::unique_ptr<QMessageBox> buildQuestionBox(const QString &text) const;

private:
    // Gives the box F1, for the help of the window it belongs to.
    void addContextHelp(QDialog &box) const;

    QString applicationTitle_;
    CharFilter acceptChar_;
    ParentProvider parent_;
    Forms *forms_ = nullptr;
};

}  // namespace padrune::ui
