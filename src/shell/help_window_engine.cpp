#include "help_window_engine.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>
#include <QWindow>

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

}  // namespace

HelpWindowEngine::HelpWindowEngine(QString fileName, QString manual)
    : fileName_(std::move(fileName)), manual_(std::move(manual))
{
}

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
        window_ = new QTextBrowser;
        window_->setObjectName(QStringLiteral("helpWindow"));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setWindowTitle(QStringLiteral("Padrune Help"));
        window_->setOpenExternalLinks(true);
        window_->resize(640, 720);
        window_->setSource(QUrl(manual_), QTextDocument::MarkdownResource);
        nameHeadings(*window_->document());
    }
    window_->show();
    // Asked from a modal window of the program (F1 in About), the help stays usable: a window
    // belonging to the modal one is not blocked by it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->windowHandle()) {
        QWindow *owner = modal->windowHandle();
        window_->windowHandle()->setTransientParent(owner);
        // Once the modal window goes, the help window stands on its own again.
        QObject::connect(
            owner, &QWindow::visibleChanged, window_,
            [help = window_](bool visible) {
                if (!visible && help)
                    help->windowHandle()->setTransientParent(nullptr);
            },
            Qt::SingleShotConnection);
    }
    window_->raise();
    window_->activateWindow();
    if (topic.isEmpty())
        window_->verticalScrollBar()->setValue(0);
    else
        window_->scrollToAnchor(topic);
}

}  // namespace padrune
