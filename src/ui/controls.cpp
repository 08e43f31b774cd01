// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "detail/text_box.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyle>
#include <QToolTip>

namespace padrune::ui {

namespace {

QStringList families(Face face)
{
    switch (face) {
    case Face::Arial:
        return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    case Face::CourierNew:
        return {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
    case Face::MsSansSerif:
        break;
    }
    // "MS Sans Serif" is a bitmap font on Windows, of a few sizes only, which Windows itself
    // gives way to its TrueType twin.
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")};
}

template <class W>
W *place(W *widget, const QString &name, const TwipsRect &rect, const FontSpec &font)
{
    widget->setObjectName(name);
    widget->setGeometry(toPixels(rect));
    widget->setFont(makeFont(font));
    return widget;
}

class EllipsisLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (fits()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), shown, foregroundRole());
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            // Only a caption cut short needs its tooltip.
            if (fits())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }

private:
    bool fits() const { return fontMetrics().horizontalAdvance(text()) <= contentsRect().width(); }
};

// A command button clicks at once on its access key, as the platform's buttons do: Qt's own
// animates the press and clicks 100 ms later, so a Save by Alt+S followed at once by the choice
// of another control saved the boxes of the control chosen next, and lost the typing.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            if (isEnabled())
                click();
            return true;
        }
        return QPushButton::event(event);
    }
};

class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool forward = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
        const bool backward = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
        if (!forward && !backward) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        // As option buttons do on Windows: the arrow keys go round the group in its focus
        // order (Down on the last reaches the first) and choose the button they reach, with its
        // click, also while none is chosen yet. Qt stops at the ends, and only moves the focus
        // while no button is chosen.
        event->accept();
        const QList<QRadioButton *> others = othersInFocusOrder();
        if (others.isEmpty())
            return;
        QRadioButton *reached = forward ? others.first() : others.last();
        reached->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!reached->isChecked())
            reached->click();
    }

private:
    // The other buttons of the group that can take the focus, in the window's focus order
    // from this one on.
    QList<QRadioButton *> othersInFocusOrder() const
    {
        QList<QRadioButton *> others;
        for (QWidget *next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
            auto *option = dynamic_cast<OptionButton *>(next);
            if (option && option->parentWidget() == parentWidget() && option->isVisibleTo(window()) &&
                option->isEnabled())
                others.append(option);
        }
        return others;
    }
};

}  // namespace

QFont makeFont(const FontSpec &style)
{
    QFont font;
    font.setFamilies(families(style.face));
    font.setStyleHint(style.face == Face::CourierNew ? QFont::TypeWriter : QFont::SansSerif);
    if (style.face == Face::CourierNew)
        font.setFixedPitch(true);
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

namespace {

QLabel *showCaption(QLabel *label, const QString &caption, Qt::Alignment alignment)
{
    // Plain text keeps every blank of a caption as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

QLabel *addLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                 const FontSpec &font, Qt::Alignment alignment)
{
    return showCaption(place(new QLabel(parent), name, rect, font), caption, alignment);
}

QLabel *addEllipsisLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                         const FontSpec &font, Qt::Alignment alignment)
{
    return showCaption(place(new EllipsisLabel(parent), name, rect, font), caption, alignment);
}

QLineEdit *addTextBox(QWidget *parent, const QString &name, const TwipsRect &rect, qsizetype maxLength,
                      const FontSpec &font, Qt::Alignment alignment)
{
    auto *box = place(new TextBox(parent), name, rect, font);
    box->setMaxLength(int(maxLength));
    box->setAlignment(alignment | Qt::AlignVCenter);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kLightGrey);
    box->setPalette(pal);
    return box;
}

QPushButton *addButton(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                       const FontSpec &font)
{
    auto *button = place(new CommandButton(caption, parent), name, rect, font);
    // Outside a dialog no button turns default by this; Return presses the focused one.
    button->setAutoDefault(true);
    return button;
}

QRadioButton *addOptionButton(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                              const FontSpec &font)
{
    return place(new OptionButton(caption, parent), name, rect, font);
}

QGroupBox *addFrame(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                    const FontSpec &font)
{
    return place(new QGroupBox(caption, parent), name, rect, font);
}

namespace {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget *parent) : QListWidget(parent)
    {
        setSortingEnabled(false);
        // Each line as wide as its text, not as the first one: the scroll bar then reaches the
        // end of the widest.
        setUniformItemSizes(false);
        setTextElideMode(Qt::ElideNone);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    // Left and Right scroll sideways, a few characters a press: the lines go one below the
    // other, so there is nothing to the side to move to.
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool left = event->key() == Qt::Key_Left;
        if ((left || event->key() == Qt::Key_Right) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QScrollBar *bar = horizontalScrollBar();
            const int step = 4 * fontMetrics().horizontalAdvance(QLatin1Char('0'));
            bar->setValue(bar->value() + (left ? -step : step));
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    // Pointing at a line that is not wholly in view shows it whole.
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QListWidget::viewportEvent(event);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QListWidgetItem *line = itemAt(help->pos());
        // Where the line's text lies; its entry may reach wider, as wide as the widest.
        const QRect shown =
            line ? QRect(visualItemRect(line).topLeft(), sizeHintForIndex(indexFromItem(line))) : QRect();
        if (line && (shown.left() < 0 || shown.right() >= viewport()->width()))
            QToolTip::showText(help->globalPos(), line->text(), viewport(), shown);
        else
            QToolTip::hideText();
        return true;
    }
};

}  // namespace

QListWidget *addListBox(QWidget *parent, const QString &name, const TwipsRect &rect, const FontSpec &font)
{
    return place(new ListBox(parent), name, rect, font);
}

void nameAfterCaption(QWidget *control, QLabel *caption, QLabel *column)
{
    // Some captions carry two blanks where one was meant; a screen reader should not pause there.
    QString name = caption->text().simplified();
    if (column)
        name += QStringLiteral(", ") + column->text().simplified();
    else
        caption->setBuddy(control);
    control->setAccessibleName(name);
    // A box is labelled by every caption that names it, a row's and a column's alike.
    if (auto *box = dynamic_cast<TextBox *>(control))
        box->setCaptions({caption, column});
}

void fillBox(QLineEdit *box, const QString &text)
{
    box->setText(text);
    // setText leaves the caret at the end, and the box scrolls a long value to its end; the
    // start says what a value is.
    box->setCursorPosition(0);
}

void placeWindow(QWidget &window, const QByteArray &kept, QSize proposed)
{
    if (!kept.isEmpty() && window.restoreGeometry(kept))
        return;
    if (const QScreen *screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        proposed = proposed.boundedTo(area.size() * 9 / 10);
        window.move(area.center() - QPoint(proposed.width() / 2, proposed.height() / 2));
    }
    window.resize(proposed);
}

}  // namespace padrune::ui
