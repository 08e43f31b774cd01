// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_reader.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace padrune::ui {

namespace {

// Dynamic properties that presentAsWindow and presentAsDocument set on a widget; the factory reads
// them to choose how the widget is presented.
const char *const kWindowProperty = "padrunePresentedAsWindow";
const char *const kDocumentProperty = "padrunePresentedAsDocument";

// The text of a document as a screen reader takes it: paragraphs end in a line break, and a
// picture stands as the object replacement character it is in the document.
QString plain(QString text)
{
    // selectedText marks paragraph breaks with U+2029 and breaks inside a paragraph with U+2028;
    // each becomes one '\n', so offsets still count one character per break.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(QTextEdit *view) : QAccessibleWidget(view, QAccessible::Document) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The object answers for the text interface itself, which lets a screen reader read the
        // document and move through it.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // readOnly and editable follow the view, so the same interface also fits an editable view.
        s.readOnly = view()->isReadOnly();
        s.editable = !view()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        const QTextCursor c = view()->textCursor();
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor c = view()->textCursor();
        c.clearSelection();
        view()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        // The anchor goes at start and the position at end, so an end before start gives a
        // backwards selection; both are clamped into the document.
        QTextCursor c = cursorAt(start);
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        view()->setTextCursor(c);
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override { view()->setTextCursor(cursorAt(position)); }
    QString text(int start, int end) const override
    {
        QTextCursor c = cursorAt(start);
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        return plain(c.selectedText());
    }
    // The document's count includes a final paragraph separator that no cursor position follows;
    // subtracting one gives the range 0 to characterCount() that clamped allows.
    int characterCount() const override { return view()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QRect at = view()->cursorRect(cursorAt(offset));
        const QRect next = view()->cursorRect(cursorAt(offset + 1));
        // The width is the distance to the next caret when that caret is on the same row, so
        // carets at x 10 and 17 give 7. At a line end, where the next caret wraps, the box is one
        // pixel wide.
        const int width = next.top() == at.top() ? std::max(1, next.left() - at.left()) : 1;
        // Rectangles are given in screen coordinates; offsetAtPoint maps back from them the same
        // way.
        const QPoint topLeft = view()->viewport()->mapToGlobal(at.topLeft());
        return {topLeft, QSize(width, at.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(point);
        // A point outside the visible viewport gives -1, not the nearest character.
        return view()->viewport()->rect().contains(at) ? view()->cursorForPosition(at).position() : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        // Scrolling to end first and then to start shows the whole range when it fits, and its
        // start when it does not; the caret is left at start.
        view()->setTextCursor(cursorAt(end));
        view()->ensureCursorVisible();
        view()->setTextCursor(cursorAt(start));
        view()->ensureCursorVisible();
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QTextEdit *view() const { return static_cast<QTextEdit *>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const
    {
        // A fresh cursor on the document, not the view's own, so reading text or measuring
        // characters never moves the caret.
        QTextCursor c(view()->document());
        c.setPosition(clamped(offset));
        return c;
    }
};

QAccessibleInterface *presented(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Each widget is looked at, whatever its class. Only widgets marked by the two properties get
    // an interface; every other object gets null, which leaves it to Qt's other factories and
    // defaults.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->property(kWindowProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget->property(kDocumentProperty).toBool()) {
        // A document mark on a widget that is not a QTextEdit is ignored.
        if (auto *view = qobject_cast<QTextEdit *>(widget))
            return new DocumentAccessible(view);
    }
    return nullptr;
}

void installFactory()
{
    // The factory is installed once per process, however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(presented);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

void presentAsWindow(QWidget *window)
{
    installFactory();
    window->setProperty(kWindowProperty, true);
}

void presentAsDocument(QTextEdit *view)
{
    installFactory();
    view->setProperty(kDocumentProperty, true);
}

namespace {

class CurrentOnlyWithFocus : public QObject {
    Q_OBJECT
public:
    // The filter is parented to the view, so it is deleted with it; placeOf and setPlaceOf find it
    // as the view's direct child.
    explicit CurrentOnlyWithFocus(QAbstractItemView *view) : QObject(view), view_(view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QItemSelectionModel *selection = view_->selectionModel();
        // Only the view's own focus events count, and a view without a selection model is left
        // alone.
        if (watched != view_ || !selection)
            return false;
        // A popup (a context menu) takes the focus for a moment: the place stays.
        const auto reason = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event)->reason()
                                                              : Qt::OtherFocusReason;
        // Nor does a cell's own editor, which is the view's.
        const QWidget *to = QApplication::focusWidget();
        if (event->type() == QEvent::FocusOut && reason != Qt::PopupFocusReason && !(to && view_->isAncestorOf(to))) {
            // When the focus moves elsewhere, the current index is kept here and then cleared. The
            // persistent index follows its row if rows move, and turns invalid if that row is
            // removed.
            kept_ = selection->currentIndex();
            // Without the selection going: Delete and Copy act on it wherever the keyboard is.
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusIn && kept_.isValid() && !selection->currentIndex().isValid()) {
            // When the focus comes back, the kept place returns only if nothing set a current item
            // in the meantime; NoUpdate leaves the selection untouched.
            selection->setCurrentIndex(kept_, QItemSelectionModel::NoUpdate);
        }
        // Events are never consumed, so the view still handles its own focus changes.
        return false;
    }

    QAbstractItemView *view_;
    QPersistentModelIndex kept_;
};

}  // namespace

void focusCurrentItemOnlyWithTheKeyboard(QAbstractItemView *view)
{
    view->installEventFilter(new CurrentOnlyWithFocus(view));
}

QModelIndex placeOf(const QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    // While focus is elsewhere the view has no current item, so the kept place stands in; a view
    // without the filter gives an invalid index.
    if (current.isValid())
        return current;
    const auto *keeper = view->findChild<CurrentOnlyWithFocus *>(QString(), Qt::FindDirectChildrenOnly);
    return keeper ? QModelIndex(keeper->kept_) : QModelIndex();
}

void setPlaceOf(QAbstractItemView *view, const QModelIndex &index)
{
    auto *keeper = view->findChild<CurrentOnlyWithFocus *>(QString(), Qt::FindDirectChildrenOnly);
    // Without the filter, or while the view has the focus, the index becomes current at once.
    // Otherwise it is only kept, and the filter restores it on focus-in when the view then has no
    // current item.
    if (!keeper || view->hasFocus()) {
        view->setCurrentIndex(index);
        return;
    }
    keeper->kept_ = index;
}

}  // namespace padrune::ui

#include "screen_reader.moc"
