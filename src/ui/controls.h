// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "palette.h"
#include "twips.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QValidator;
class QWidget;
class QGroupBox;

namespace padrune::ui {

// The typefaces the windows were designed with. Each maps to its nearest installed face:
// Liberation Sans and Liberation Mono are metric twins of Arial and Courier New, so text
// takes the space the layout in twips expects. MS Sans Serif is asked for as the TrueType
// "Microsoft Sans Serif" that Windows has in its place.
enum class Face { Arial, MsSansSerif, CourierNew };

struct FontSpec {
    Face face = Face::MsSansSerif;
    qreal points = 8.25;
    bool bold = false;
    bool italic = false;
};

// The fonts the windows are set in: the windows' own and their buttons' bold MS Sans Serif,
// captions and boxes in Arial.
inline constexpr FontSpec kArial{Face::Arial, 8.25};
inline constexpr FontSpec kArialBold{Face::Arial, 8.25, true};
inline constexpr FontSpec kSansSerif{Face::MsSansSerif, 8.25};
inline constexpr FontSpec kSansSerifBold{Face::MsSansSerif, 8.25, true};

QFont makeFont(const FontSpec &style);

// Builders for the controls of a window. Each control gets its name as objectName and its
// place in twips on the parent (a window's client area).
QLabel *addLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                 const FontSpec &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A one-line label whose caption may be longer than the label is wide: what does not fit is
// cut at the end with an ellipsis, and the tooltip shows the whole caption. Its text, which
// screen readers read, is always the whole caption.
QLabel *addEllipsisLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                         const FontSpec &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A single-line text box with a maximum length (as the file's limits give it), on the light
// grey of the windows.
QLineEdit *addTextBox(QWidget *parent, const QString &name, const TwipsRect &rect, qsizetype maxLength,
                      const FontSpec &font, Qt::Alignment alignment = Qt::AlignLeft);

// A push button that Return presses when it has the focus, as Space and its access key do.
QPushButton *addButton(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                       const FontSpec &font);

// An option button of a group (the option buttons of one parent). An arrow key moves to the
// next button of the group in the focus order (Down and Right) or the previous one (Up and
// Left), round from the last to the first and back, and chooses it, with its click, also while
// none is chosen yet.
QRadioButton *addOptionButton(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                              const FontSpec &font);

QGroupBox *addFrame(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                    const FontSpec &font);

// A list box whose lines are never cut: a line wider than the box scrolls into view sideways,
// by the scroll bar or by Left and Right, and pointing at a line not wholly in view shows it
// whole in a tooltip. Each entry is its line as it was added.
QListWidget *addListBox(QWidget *parent, const QString &name, const TwipsRect &rect, const FontSpec &font);

// Names a control for screen readers with the words a sighted user reads beside it: its
// caption, and where one caption serves a whole row of boxes, the caption of the box's column
// too ("Button Code, Rocker Up"). Runs of blanks read as one. A caption that belongs to this
// control alone also becomes its label (buddy); a text box is related to every caption that
// names it, so assistive tools can tell which labels name which box. The name is taken from
// the captions' texts as they are now: name the control again when a caption changes.
void nameAfterCaption(QWidget *control, QLabel *caption, QLabel *column = nullptr);

// Puts a value into a box as the program does when it loads or fills one: the box shows the
// start of the value, left- and right-aligned boxes alike (Qt's setText shows its end). What
// the user types is the user's, and stays where it is typed.
void fillBox(QLineEdit *box, const QString &text);

// Runs the handler on the button's click. The button itself is the connection's context: a
// screen reader takes what a click is connected to for what the button controls, and the
// button's own window is nothing it controls.
template <class Button, class Handler>
void onClick(Button *button, Handler handler)
{
    QObject::connect(button, &Button::clicked, button, [handler] { handler(); });
}

// A window of its own placed where the user left it (kept: its geometry as saveGeometry() gave
// it), else at the proposed size, as much as nine tenths of its screen allow, centred there.
void placeWindow(QWidget &window, const QByteArray &kept, QSize proposed);

}  // namespace padrune::ui
