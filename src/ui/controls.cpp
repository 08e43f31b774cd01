#include "controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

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
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
}

template <class W>
W *place(W *widget, const QString &name, const TwipsRect &rect, const FontSpec &font)
{
    widget->setObjectName(name);
    widget->setGeometry(toPixels(rect));
    widget->setFont(makeFont(font));
    return widget;
}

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

QLabel *addLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                 const FontSpec &font, Qt::Alignment alignment)
{
    auto *label = place(new QLabel(parent), name, rect, font);
    // Plain text keeps every blank of a caption as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setAlignment(alignment);
    return label;
}

QLineEdit *addTextBox(QWidget *parent, const QString &name, const TwipsRect &rect, int maxLength,
                      const FontSpec &font, Qt::Alignment alignment)
{
    auto *box = place(new QLineEdit(parent), name, rect, font);
    box->setMaxLength(maxLength);
    box->setAlignment(alignment | Qt::AlignVCenter);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kLightGrey);
    box->setPalette(pal);
    return box;
}

QPushButton *addButton(QWidget *parent, const QString &name, const TwipsRect &rect,
                       const QString &caption, const FontSpec &font)
{
    auto *button = place(new QPushButton(caption, parent), name, rect, font);
    button->setAutoDefault(false);
    return button;
}

QRadioButton *addOptionButton(QWidget *parent, const QString &name, const TwipsRect &rect,
                              const QString &caption, const FontSpec &font)
{
    return place(new QRadioButton(caption, parent), name, rect, font);
}

QGroupBox *addFrame(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                    const FontSpec &font)
{
    return place(new QGroupBox(caption, parent), name, rect, font);
}

QListWidget *addListBox(QWidget *parent, const QString &name, const TwipsRect &rect, const FontSpec &font)
{
    auto *list = place(new QListWidget(parent), name, rect, font);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

void nameAfterCaption(QWidget *control, QLabel *caption, const QLabel *column)
{
    // Some captions carry two blanks where one was meant; a screen reader should not pause there.
    QString name = caption->text().simplified();
    if (column)
        name += QStringLiteral(", ") + column->text().simplified();
    else
        caption->setBuddy(control);
    control->setAccessibleName(name);
}

}  // namespace padrune::ui
