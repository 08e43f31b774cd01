// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QDropEvent;
class QMenuBar;

namespace padrune::ui {

class Forms;

enum class FrameButtons { Minimize, None };

// A top-level window of the program: fixed single border, light grey, a client area of a
// fixed size in twips under an optional menu bar. It is created hidden; FormSlot runs its load
// handling on first touch. Close requests (close box, Alt+F4, session end) go to the window's
// close-request handler; the window system never closes it by itself.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(Forms &forms, const QString &name, const QString &caption, int clientWidthTwips, int clientHeightTwips,
         FrameButtons buttons = FrameButtons::Minimize);
    ~Form() override;

    Forms &forms() const { return forms_; }

    // Controls are placed on the client area, at positions in twips from its top left corner.
    QWidget *client() const { return client_; }
    void setMenuBar(QMenuBar *bar);

    // Load handling: centre on the screen, then onLoad. Runs once per creation.
    void load();

    // Shows the window and makes it the program's active window.
    void showModeless();
    // Shows the window modally over the active one and returns once it is hidden or unloaded;
    // the window below is then activated again.
    void showModal();
    // Hides the window; it keeps its contents and its place. A plain hide() does the same:
    // the window notices being hidden however it happens.
    void hideForm();
    // Hides and destroys the window; its FormSlot creates a new one on the next touch.
    void unload();
    bool isUnloaded() const { return unloaded_; }

    // The fixed focus order of the window's controls; the first takes the focus at first show.
    // Hidden controls are skipped by the toolkit.
    static void setFocusOrder(std::initializer_list<QWidget *> order);

    // The topic of the application help file that F1 opens in this window; none: its contents.
    void setHelpTopic(const QString &topic) { helpTopic_ = topic; }
    QString helpTopic() const { return helpTopic_; }

    // The button that Escape presses, as the button's own click would; none: Escape does
    // nothing in this window.
    void setCancelButton(QAbstractButton *button);

    // What a close request does; without a handler the window unloads, as a modal window
    // does when its close box is used.
    void setCloseRequestHandler(std::function<void()> handler) { closeRequestHandler_ = std::move(handler); }

    // A file dropped on the window, on any of its controls too, goes to the handler, after the
    // drop is over. Only a drag of one local file is taken; any other drag of addresses
    // (several files, a web address) is refused, and text still goes from box to box. Nothing
    // is taken while a modal window or box of the program is open. Call it once the window's
    // controls exist.
    void setFileDropHandler(std::function<void(const QString &path)> handler);

Q_SIGNALS:
    // The window became the program's active window, coming from another of its windows.
    void activated();
    // The window was hidden or unloaded.
    void formHidden();

protected:
    virtual void onLoad() {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class Forms;
    void centre();
    // Takes or refuses a drag of addresses over the window; on the drop, hands the file on.
    void fileDrag(QDropEvent *event);
    void centreWithFrame();

    Forms &forms_;
    QWidget *client_;
    std::function<void()> closeRequestHandler_;
    std::function<void(const QString &)> fileDropHandler_;
    QPointer<QWidget> focusAtHide_;
    QPointer<QAbstractButton> cancelButton_;
    // Where centring put the window, until the frame it gets on screen is known.
    std::optional<QPoint> centredAt_;
    QString helpTopic_;
    bool unloaded_ = false;
};

}  // namespace padrune::ui
