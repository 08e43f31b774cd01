// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help_window_engine.h"

#include "ui/screen_reader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QWindow>

namespace padrune {

namespace {

bool isManual(const QUrl &url, const QUrl &manual)
{
    constexpr auto kWhole = QUrl::RemoveQuery | QUrl::RemoveFragment;
    return url.adjusted(kWhole) == manual.adjusted(kWhole);
}

QUrl pageUrlOf(const QUrl &manual, const HelpPage &page)
{
    QUrl url = manual;
    url.setQuery(page.topic);
    return url;
}

// The view of the pages. Every page comes through loadResource, also on the way Back and
// Forward (which pass over doSetSource), so each page is a document of its own and needs
// nothing done to it once loaded. A link to a heading leads to the page that holds it.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(const HelpPages &pages, const QUrl &manual, QWidget *parent)
        : QTextBrowser(parent), pages_(pages), manual_(manual)
    {
        // A screen reader reads the page as a document, named by its heading.
        ui::presentAsDocument(this);
        connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
            if (const HelpPage *page = isManual(url, manual_) ? pageAt(url) : nullptr)
                setAccessibleName(page->heading);
            fitPictures();
        });
    }

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (isManual(name, manual_)) {
            if (const HelpPage *page = pageAt(name))
                return page->markdown;
        }
        return QTextBrowser::loadResource(type, name);
    }

protected:
    // The page's width changes with the window and with the scroll bar coming or going.
    bool viewportEvent(QEvent *event) override
    {
        const bool handled = QTextBrowser::viewportEvent(event);
        if (event->type() == QEvent::Resize)
            fitPictures();
        return handled;
    }

    void doSetSource(const QUrl &url, QTextDocument::ResourceType type) override
    {
        if (!isManual(url, manual_)) {
            QTextBrowser::doSetSource(url, type);
            return;
        }
        // A link is the manual's address with a heading's anchor ("#the-button-editor").
        const HelpPage *page = url.hasFragment() ? pages_.pageOf(url.fragment()) : pageAt(url);
        if (!page) {
            qWarning("Padrune Help: no topic %s", qPrintable(url.toDisplayString()));
            return;
        }
        QTextBrowser::doSetSource(pageUrlOf(manual_, *page), QTextDocument::MarkdownResource);
    }

private:
    // The page an address names by its query; the contents for none.
    const HelpPage *pageAt(const QUrl &url) const
    {
        return url.hasQuery() ? pages_.pageOf(url.query()) : pages_.contents();
    }

    // Every picture of the page as wide as the window lets it be, its proportions kept: a
    // picture wider than the page would need the page scrolled sideways to be seen whole.
    void fitPictures()
    {
        QTextDocument *page = document();
        // As wide as the page is with its scroll bar, whether the bar shows or not: a picture
        // that made the bar come and go would never settle.
        const int bar = verticalScrollBar()->isVisible()
                            ? 0
                            : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        const qreal room = viewport()->width() - bar - 2 * page->documentMargin();
        if (room <= 0)
            return;
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                    continue;
                QTextImageFormat picture = fragment.charFormat().toImageFormat();
                const QSizeF natural = naturalSize(picture.name());
                if (natural.isEmpty())
                    continue;
                const qreal width = std::min(natural.width(), room);
                if (qFuzzyCompare(picture.width(), width))
                    continue;
                picture.setWidth(width);
                picture.setHeight(natural.height() * width / natural.width());
                QTextCursor cursor(page);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(picture);
            }
        }
    }

    // A picture's size as it comes, in the page's pixels.
    QSizeF naturalSize(const QString &name)
    {
        const QUrl url = source().resolved(QUrl(name));
        QImage image = document()->resource(QTextDocument::ImageResource, url).value<QImage>();
        if (image.isNull())
            image = QImage::fromData(loadResource(QTextDocument::ImageResource, url).toByteArray());
        return image.isNull() ? QSizeF() : QSizeF(image.size()) / image.devicePixelRatio();
    }

    const HelpPages &pages_;
    QUrl manual_;
};

// The help window: the page, with Contents, Back and Forward above it as a help program has them.
class HelpWindow : public QWidget {
public:
    HelpWindow(const HelpPages &pages, const QUrl &manual)
        : pages_(pages), manual_(manual), browser_(new HelpBrowser(pages, manual, this))
    {
        setObjectName(QStringLiteral("helpWindow"));
        // A window to a screen reader, as the program's own windows are.
        ui::presentAsWindow(this);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Padrune Help"));
        browser_->setObjectName(QStringLiteral("helpPage"));
        browser_->setOpenExternalLinks(true);

        auto *contents = addButton(QStringLiteral("helpContents"), QStringLiteral("&Contents"));
        auto *back = addButton(QStringLiteral("helpBack"), QStringLiteral("&Back"));
        auto *forward = addButton(QStringLiteral("helpForward"), QStringLiteral("&Forward"));
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        // The page is what the buttons control, as a screen reader tells it.
        connect(contents, &QPushButton::clicked, browser_, [this] { showTopic(QString()); });

        auto *buttons = new QHBoxLayout;
        for (QPushButton *button : {contents, back, forward})
            buttons->addWidget(button);
        buttons->addStretch();
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        // The keyboard reads the page: Tab goes from link to link, the arrow keys scroll.
        setFocusProxy(browser_);
        browser_->setFocus();

        // Keys that close a help window, and Alt+F4 also where no window manager binds it.
        for (const QKeySequence &key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_F4)}) {
            auto *shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, &QWidget::close);
        }
        // A help window's size, on any screen: the contents page whole, where the screen has room.
        QSize size(480, 640);
        if (const QScreen *screen = this->screen())
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        resize(size);
    }

    QTextBrowser *browser() const { return browser_; }

    // The topic's page; no topic, or one the manual lacks: the contents.
    void showTopic(const QString &topic)
    {
        const HelpPage *page = topic.isEmpty() ? nullptr : pages_.pageOf(topic);
        if (!topic.isEmpty() && !page)
            qWarning("Padrune Help: no topic %s", qPrintable(topic));
        if (!page)
            page = pages_.contents();
        if (page)
            browser_->setSource(pageUrlOf(manual_, *page), QTextDocument::MarkdownResource);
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
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            standBy(QGuiApplication::modalWindow());
        return QWidget::event(event);
    }

private:
    QPushButton *addButton(const QString &name, const QString &caption)
    {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Reached by their access keys; Tab stays with the links of the page.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }

    const HelpPages &pages_;
    QUrl manual_;
    HelpBrowser *browser_;
};

}  // namespace

HelpWindowEngine::HelpWindowEngine(QString fileName, QString manual) : fileName_(std::move(fileName)), manual_(manual)
{}

HelpWindowEngine::~HelpWindowEngine()
{
    delete window_.data();
}

QWidget *HelpWindowEngine::window() const
{
    return window_;
}

QTextBrowser *HelpWindowEngine::browser() const
{
    return window_ ? static_cast<HelpWindow *>(window_.data())->browser() : nullptr;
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

const HelpPages &HelpWindowEngine::pages()
{
    if (!pagesRead_) {
        pagesRead_ = true;
        QFile file(manual_.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + manual_.path()
                                                            : manual_.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            pages_ = HelpPages(QString::fromUtf8(file.readAll()));
        else
            qWarning("Padrune Help: cannot read %s", qPrintable(manual_.toDisplayString()));
    }
    return pages_;
}

void HelpWindowEngine::open(const QString &helpFile, const QString &topic)
{
    // The engine holds one help file, the program's manual.
    if (helpFile.compare(fileName_, Qt::CaseInsensitive) != 0) {
        qWarning("Padrune Help: no help file %s", qPrintable(helpFile));
        return;
    }
    if (!window_)
        window_ = new HelpWindow(pages(), manual_);
    auto *window = static_cast<HelpWindow *>(window_.data());
    window->showTopic(topic);
    // Minimized, it comes back as it was.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    // Asked from a modal window of the program (F1 in About), the help stays usable too.
    if (QWidget *modal = QApplication::activeModalWidget())
        window->standBy(modal->windowHandle());
    window->raise();
    window->activateWindow();
}

}  // namespace padrune
