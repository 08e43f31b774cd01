// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>

namespace padrune::ui {

class Dialogs;
class Form;
class HelpEngine;

// The platform side of the program's windows: the boxes, the help engine, and which of the
// program's windows is the active one. Activation is tracked here rather than taken from the
// window system, because the program must see it only when one of its own windows takes over
// from another: at every show, and when a modal window over it goes away; never when the user
// comes back from another application or a message box or input box closes.
class Forms {
public:
    Forms(Dialogs &dialogs, HelpEngine &help);
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    Dialogs &dialogs() const { return dialogs_; }
    HelpEngine &help() const { return help_; }

    // The help file the program names for F1 in its windows.
    void setApplicationHelpFile(const QString &file) { applicationHelpFile_ = file; }
    QString applicationHelpFile() const { return applicationHelpFile_; }

    // The icon every window of the program carries.
    void setWindowIcon(const QIcon &icon) { windowIcon_ = icon; }
    QIcon windowIcon() const { return windowIcon_; }

    Form *activeForm() const { return active_; }
    // The window whose command runs: the active one, or while none is, the one that was last
    // (a command may hide its window first, as Continue hides the intro window before asking
    // for the game's name). The boxes a command shows belong to it.
    Form *commandForm() const { return active_ ? active_ : lastActive_; }

    // F1 in a window: the application help file at the window's topic, when there is a file;
    // without a window, or for one without a topic, at its contents.
    void showContextHelp(const Form &form);
    void showContextHelp(const Form *form);
    // The application help file at a topic (none: its contents), when there is a file; F1 in a
    // window that is not one of the forms, such as the print preview.
    void showHelpTopic(const QString &topic) const;

    // Called with every window shown modally, once it is on screen and before the program
    // waits for it; a test uses this to drive the window. When the hook leaves the window
    // hidden or unloaded, showModal returns at once.
    using ModalHook = std::function<void(Form &)>;
    void setModalHook(ModalHook hook) { modalHook_ = std::move(hook); }

private:
    friend class Form;
    void activate(Form *form);
    void deactivate(Form *form);
    void runModal(Form &form);

    Dialogs &dialogs_;
    HelpEngine &help_;
    QString applicationHelpFile_;
    QIcon windowIcon_;
    QPointer<Form> active_;
    QPointer<Form> lastActive_;
    ModalHook modalHook_;
};

}  // namespace padrune::ui
