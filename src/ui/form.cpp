// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "controls.h"
#include "forms.h"
#include "help_engine.h"
#include "palette.h"
#include "twips.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

namespace padrune::ui {

namespace {

// Qt presents a plain top-level widget as a pane; a screen reader announces a window when it
// knows it is one, so the program's windows say so.
QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form::staticMetaObject.className())) {
        if (auto *form = qobject_cast<Form *>(object))
            return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

Form::Form(Forms &forms, const QString &name, const QString &caption, int clientWidthTwips, int clientHeightTwips,
           FrameButtons buttons)
    : QWidget(nullptr), forms_(forms), client_(new QWidget(this))
{
    static const bool accessibleAsWindows = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindows);

    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(forms.windowIcon());

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (buttons == FrameButtons::Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);

    // The window's own colours, whatever the desktop's theme; its controls take them too.
    setPalette(windowPalette());
    setAutoFillBackground(true);

    client_->setObjectName(name + QLatin1String("_client"));
    client_->setFixedSize(toPixels(clientWidthTwips, clientHeightTwips));

    // The stated size is the client area below the menu bar; the layout fixes the window
    // around it, so it cannot be resized.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);

    // Alt+F4 is the window manager's; this keeps it working where there is none.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    // Context help: F1 opens the application help file at this window's topic.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { forms_.showContextHelp(*this); });
}

Form::~Form() = default;

void Form::setMenuBar(QMenuBar *bar)
{
    layout()->setMenuBar(bar);
}

void Form::load()
{
    layout()->activate();
    centre();
    onLoad();
}

namespace {

QPoint centredOn(const QRect &screen, const QSize &outer)
{
    return {screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2};
}

}  // namespace

void Form::centre()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // The frame is not known before the window manager has framed the window, so this centres
    // the client size; once the frame is known the outer box is centred (centreWithFrame).
    // Without a window manager there is no frame, and the client size is the outer size.
    const QSize outer = frameGeometry().size().expandedTo(sizeHint());
    centredAt_ = centredOn(screen->geometry(), outer);
    move(*centredAt_);
}

void Form::centreWithFrame()
{
    const QWindow *window = windowHandle();
    const QScreen *screen = this->screen();
    if (!centredAt_ || !window || !screen || window->frameMargins().isNull())
        return;
    const QPoint centredAt = *centredAt_;
    centredAt_.reset();
    // Once only, and never after the user has moved the window.
    if (window->framePosition() == centredAt)
        move(centredOn(screen->geometry(), window->frameGeometry().size()));
}

bool Form::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    // The frame shows up with the first of these after the window manager has framed the window.
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        if (centredAt_)
            centreWithFrame();
        break;
    default:
        break;
    }
    return handled;
}

void Form::setCancelButton(QAbstractButton *button)
{
    cancelButton_ = button;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Reached only when no control of the window used the key.
    if (event->matches(QKeySequence::Cancel) && cancelButton_ && cancelButton_->isVisible() &&
        cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showModeless()
{
    show();
    raise();
    activateWindow();
    // A hidden window comes back with the focus where the user left it; the window system
    // may have moved it on while the window was going.
    if (focusAtHide_ && focusAtHide_->isVisibleTo(this) && focusAtHide_->isEnabled())
        focusAtHide_->setFocus(Qt::ActiveWindowFocusReason);
    forms_.activate(this);
}

void Form::showModal()
{
    // Unloaded while it is up, the window may be deleted by the time its loop ends: nothing
    // of it is touched afterwards.
    Forms &forms = forms_;
    const QPointer<Form> below = forms.activeForm();
    const QPointer<Form> self(this);
    setWindowModality(Qt::ApplicationModal);
    showModeless();
    forms.runModal(*this);
    if (self && !self->isUnloaded())
        self->setWindowModality(Qt::NonModal);
    if (below && !below->isUnloaded() && below->isVisible()) {
        // The window system may leave the focus nowhere once the modal window is gone.
        below->activateWindow();
        forms.activate(below);
    }
}

void Form::hideForm()
{
    hide();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide is the window system minimising the window: it stays shown.
    if (event->spontaneous())
        return;
    focusAtHide_ = focusWidget();
    forms_.deactivate(this);
    Q_EMIT formHidden();
}

void Form::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    hideForm();
    // Deferred: unload is often asked for from one of the window's own handlers.
    deleteLater();
}

void Form::setFocusOrder(std::initializer_list<QWidget *> order)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

void Form::setFileDropHandler(std::function<void(const QString &)> handler)
{
    fileDropHandler_ = std::move(handler);
    setAcceptDrops(true);
    // A text box takes any drag that carries text, and Qt gives addresses as text too: without
    // this a file dropped on a box would put its address into it.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }
}

namespace {

// The one local file the drag carries; empty for anything else.
QString droppedFile(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

bool isDragEvent(const QEvent *event)
{
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
}

}  // namespace

void Form::fileDrag(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    const QWidget *modal = QApplication::activeModalWidget();
    // Copy only: a file manager told that its file was moved would remove it.
    if (path.isEmpty() || !fileDropHandler_ || (modal && modal != this) ||
        !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() != QEvent::Drop)
        return;
    // The handler asks the user; the program that the file came from waits for the drop to end
    // meanwhile, so the question comes after it.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (fileDropHandler_ && !unloaded_)
                fileDropHandler_(path);
        },
        Qt::QueuedConnection);
}

void Form::dragEnterEvent(QDragEnterEvent *event)
{
    fileDrag(event);
}

void Form::dragMoveEvent(QDragMoveEvent *event)
{
    fileDrag(event);
}

void Form::dropEvent(QDropEvent *event)
{
    fileDrag(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Drags of addresses are the window's; text dragged between boxes stays the boxes'.
    if (isDragEvent(event)) {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData() && drag->mimeData()->hasUrls()) {
            fileDrag(drag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent *event)
{
    // The window decides what a close request means; the toolkit never closes it by itself.
    if (!unloaded_) {
        if (closeRequestHandler_)
            closeRequestHandler_();
        else
            unload();
    }
    // Accepted only when the window is gone, so that a session manager asking every window
    // to close learns that the program agreed.
    event->setAccepted(unloaded_);
}

}  // namespace padrune::ui
