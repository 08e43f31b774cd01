// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of a text box: its name, its text with the caret and the
// selection, and the captions that label it. Qt's own interface for a box relates it to one
// label only; the boxes of the button editor are named by a row caption and a column caption.

#include "detail/text_box.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QValidator>

#include <algorithm>

namespace padrune::ui {

namespace {

class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &value) override
    {
        if (kind != QAccessible::Value || box()->isReadOnly())
            return;
        // Only what the box would take from the keyboard.
        QString text = value;
        int pos = 0;
        if (const QValidator *v = box()->validator(); v && v->validate(text, pos) != QValidator::Acceptable)
            return;
        box()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (box()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label))
            return rels;
        for (QLabel *caption : box()->captions()) {
            QAccessibleInterface *label = QAccessible::queryAccessibleInterface(caption);
            const bool known = std::any_of(rels.begin(), rels.end(), [label](const auto &r) {
                return r.first == label && r.second == QAccessible::Label;
            });
            if (label && !known)
                rels.append({label, QAccessible::Label});
        }
        return rels;
    }

    // The text interface: what the box shows, the caret, the selection.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect inBox = box()->characterRect(offset);
        return inBox.isNull() ? QRect() : QRect(box()->mapToGlobal(inBox.topLeft()), inBox.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint at = box()->mapFromGlobal(point);
        return box()->rect().contains(at) ? box()->cursorPositionAt(at) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    TextBox *box() const { return static_cast<TextBox *>(widget()); }
    // A password box reads as nothing; these boxes show their text.
    QString shown() const { return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString(); }
};

QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object)
{
    // TextBox declares no class of its own to Qt: it is met as a QLineEdit.
    if (className == QLatin1String("QLineEdit")) {
        if (auto *box = dynamic_cast<TextBox *>(object))
            return new TextBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(textBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TextBox::setCaptions(const QList<QLabel *> &captions)
{
    captions_.clear();
    for (QLabel *caption : captions) {
        if (caption)
            captions_.append(caption);
    }
}

QList<QLabel *> TextBox::captions() const
{
    QList<QLabel *> labels;
    for (const QPointer<QLabel> &caption : captions_) {
        if (caption)
            labels.append(caption.data());
    }
    return labels;
}

QRect TextBox::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // The caret's rectangle gives where the text stands and how far it has scrolled; the
    // character lies as far from the caret as the text between them is wide.
    const QFontMetricsF metrics(font());
    const qreal caretX = cursorRect().center().x();
    const int caret = cursorPosition();
    const qreal x =
        caretX + metrics.horizontalAdvance(shown.left(offset)) - metrics.horizontalAdvance(shown.left(caret));
    const qreal width = metrics.horizontalAdvance(shown.at(offset));
    const QRect caretRect = cursorRect();
    return QRectF(x, caretRect.top(), width, caretRect.height()).toAlignedRect();
}

}  // namespace padrune::ui
