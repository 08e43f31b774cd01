// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace padrune::card {

// The card is laid out in twips (1/1440 inch) on a landscape sheet of this size, the printable
// part of A4; any page shows it scaled to fit its printable area, so screen, printer and PDF
// show the same drawing.
inline constexpr qreal kCardWidth = 15700;
inline constexpr qreal kCardHeight = 10770;

// What the card shows besides the store.
struct CardInfo {
    QDate date;
    QString version;
    QLocale locale;    // how the date is written
    QString gameFile;  // the file the game is kept in, if any: names a game without a name
};

// The card's title, which is its PDF's title too: the game's name; for a game without one, the
// name of the file it is kept in, without its extension; for a game in no file, "Untitled game".
QString cardTitle(const QString &gameName, const QString &gameFile);

enum class TextStyle {
    Title,  // the game name
    Date,
    Foot,         // "Padrune" and the version
    Caption,      // the name under a drawing
    ControlName,  // a callout's heading
    Position,     // Up, Middle, Down in a callout
    Remark,
    Code,
    BoxHeading,  // the game type
    BoxLabel,
    BoxValue,
    Mark,  // a label on a drawing: button numbers, the rocker's positions
};

// One line of text, shortened with "…" to its box where the whole did not fit.
struct CardText {
    QRectF rect;
    QString text;
    TextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool faint = false;
    bool light = false;  // drawn light on a dark ground
};

// The remark box of one control, with the leader to the control on the drawing. A leader runs
// straight across where the control lies along the callout's side, else it bends round the
// drawing; it crosses no other leader, no callout and no part of the drawing but the one that
// holds its control.
struct Callout {
    QRectF frame;
    QPointF from;  // where the leader leaves the frame
    QPointF to;    // the control on the drawing
    std::vector<QPointF> leader;  // the leader's course, from `from` to `to`
    bool programmed = false;
    bool shortForm = false;
    std::vector<std::size_t> texts;  // indices into CardLayout::texts
};

struct CardLayout {
    std::vector<CardText> texts;
    std::array<Callout, kControlCount> callouts;  // by control
    QRectF gameTypeBox;
    std::vector<std::size_t> gameTypeTexts;
};

// The card of the store: a pure function of the store (what Create writes) and the info. A
// control is shown programmed when the file carries it (writtenFormOf()); its callout has one
// remark and code in the short form and those of each position otherwise, each position's
// name on a line of its own above them. A code is set as large as a remark, in the fixed-pitch
// font. A callout whose text is wider than it widens toward its drawing as far as the space
// there is free; only what still does not fit is shortened.
CardLayout layoutCard(const ProgrammingStore &store, const CardInfo &info);

// The font of a text style, its size in card units (twips).
QFont cardFont(TextStyle style);

// The card's faces at any size, the fixed-pitch one for codes: measured as drawn at any
// resolution, as hinting is off.
QFont cardTypeface(bool mono, int pixelSize, bool bold);

// One line of the text as it can be drawn: characters that draw nothing sensible (control
// characters, line breaks, halves of a surrogate pair) show as the replacement character, and
// only its first few hundred characters are kept, far more than a line holds.
QString printableLine(const QString &text);

}  // namespace padrune::card
