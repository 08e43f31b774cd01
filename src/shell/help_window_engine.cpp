// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help_window_engine.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFrame>
#include <QWindow>

#include <algorithm>

namespace padrune {

namespace {

// Markdown headings carry no anchors in Qt's reader; each gets the one a Markdown renderer
// derives from its text ("The button editor" -> "the-button-editor"), so the manual's links
// and the windows' help topics find them, and the manual reads the same on a code host.
void nameHeadings(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QString slug;
        for (const QChar ch : block.text().toLower()) {
            if (ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_'))
                slug += ch;
            else if (ch == QLatin1Char(' '))
                slug += QLatin1Char('-');
        }
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({slug});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(anchor);
    }
}

// The help window. Following a link loads the manual afresh, which drops the headings' anchors;
// they are named again at every load, so links and topics always find their heading.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser()
    {
        // Keys that close a help window, and Alt+F4 also where no window manager binds it.
        for (const QKeySequence &key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_F4)}) {
            auto *shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, &QWidget::close);
        }
    }

    // Shows the topic's heading at the top of the view; no topic: the top of the manual.
    void showTopic(const QString &topic)
    {
        if (topic.isEmpty())
            verticalScrollBar()->setValue(0);
        else
            scrollToAnchor(topic);
    }

    // A modal window of the program blocks every other window, but a help program of its own
    // would stay usable: the help window belongs to the modal one (so it is not blocked) until
    // that one goes.
    void standBy(QWindow *modal)
    {
        QWindow *self = windowHandle();
        if (!modal || !self || modal == self)
            return;
        self->setTransientParent(modal);
        connect(
            modal, &QWindow::visibleChanged, this,
            [this, modal](bool visible) {
                if (!visible && windowHandle() && windowHandle()->transientParent() == modal)
                    windowHandle()->setTransientParent(nullptr);
            },
            Qt::SingleShotConnection);
    }

protected:
    void doSetSource(const QUrl &url, QTextDocument::ResourceType type) override
    {
        QTextBrowser::doSetSource(url, type);
        nameHeadings(*document());
        leaveRoomBelow();
        showTopic(url.fragment());
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            standBy(QGuiApplication::modalWindow());
        return QTextBrowser::event(event);
    }

private:
    // Room below the last line, so that even the last heading can stand at the top of the view.
    // A screen's height of it, set once per load: the window is never taller, and a margin that
    // followed every resize would lay the whole manual out a second time at each.
    void leaveRoomBelow()
    {
        const QScreen *screen = this->screen();
        const qreal room = std::max(screen ? screen->geometry().height() : 0, viewport()->height());
        QTextFrame *root = document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        if (format.bottomMargin() >= room)
            return;
        format.setBottomMargin(room);
        root->setFrameFormat(format);
    }
};

}  // namespace

HelpWindowEngine::HelpWindowEngine(QString fileName, QString manual)
    : fileName_(std::move(fileName)), manual_(std::move(manual))
{}

HelpWindowEngine::~HelpWindowEngine()
{
    delete window_.data();
}

void HelpWindowEngine::request(const QString &helpFile, int command, const QString &topic)
{
    switch (command) {
    case ui::kHelpQuit:
        // Closes the window if there is one; with none, nothing shows.
        if (window_)
            window_->close();
        break;
    case ui::kHelpContents:
        open(helpFile, QString());
        break;
    case ui::kHelpContext:
        open(helpFile, topic);
        break;
    default:
        break;
    }
}

void HelpWindowEngine::open(const QString &helpFile, const QString &topic)
{
    // The engine holds one help file, the program's manual.
    if (helpFile.compare(fileName_, Qt::CaseInsensitive) != 0) {
        qWarning("Padrune Help: no help file %s", qPrintable(helpFile));
        return;
    }
    if (!window_) {
        auto *browser = new HelpBrowser;
        window_ = browser;
        window_->setObjectName(QStringLiteral("helpWindow"));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setWindowTitle(QStringLiteral("Padrune Help"));
        window_->setOpenExternalLinks(true);
        window_->resize(640, 720);
        window_->setSource(QUrl(manual_), QTextDocument::MarkdownResource);
    }
    auto *browser = static_cast<HelpBrowser *>(window_.data());
    window_->show();
    // Asked from a modal window of the program (F1 in About), the help stays usable too.
    if (QWidget *modal = QApplication::activeModalWidget())
        browser->standBy(modal->windowHandle());
    window_->raise();
    window_->activateWindow();
    browser->showTopic(topic);
}

}  // namespace padrune
