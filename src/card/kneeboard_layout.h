// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

// The kneeboard: the card cut into pages a player keeps beside the cockpit, in a flight
// simulator's kneeboard or on a tablet. One page for each position of the rocker, with the
// thirteen controls' codes and remarks for that position, and one for the throttle's game type
// and values. Laid out in pixels for a page of any size, from the store alone.
namespace padrune::card {

struct Drawing;

enum class KneeboardPage { Up, Middle, Down, Throttle };

// The pages in the order a player leafs through them.
inline constexpr std::array<KneeboardPage, 4> kKneeboardPages{KneeboardPage::Up, KneeboardPage::Middle,
                                                              KneeboardPage::Down, KneeboardPage::Throttle};

// What kneeboards of flight simulators take, and twice as sharp for larger screens.
inline constexpr QSize kKneeboardSize(768, 1152);
inline constexpr QSize kLargeKneeboardSize(1536, 2048);
// A page's width and height lie within these, in pixels: smaller holds no legible text, larger
// is no screen's.
inline constexpr int kLeastKneeboardSide = 256;
inline constexpr int kMostKneeboardSide = 8192;

enum class KneeboardStyle {
    Title,    // the game's name
    Banner,   // the page's name, light on dark: "Rocker Up", "Throttle"
    Heading,  // a device's name above its controls; the game type
    Name,     // a control's name
    Remark,
    Code,
    Badge,  // a control's number or sign, in its round mark and on the drawing
    Label,  // a throttle value's name
    Value,  // a throttle value
};

// One line of text, shortened with "…" to its box only where the whole could not fit.
struct KneeboardText {
    QRectF rect;
    QString text;
    KneeboardStyle style;
    int pixelSize;  // its font's size
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool faint = false;  // a control the file does not carry
    bool lit = false;    // drawn on a programmed control's mark
};

// The card's drawing of a device, scaled onto the page.
struct KneeboardDrawing {
    const Drawing *drawing;
    QRectF from;  // the part of the drawing shown, in card units
    QRectF to;    // where it stands on the page, in pixels
};

// A control on a rocker page: its round mark (a badge), with the same sign as on the drawing,
// then its name and, when the file carries it, its remark and code at the page's position.
struct KneeboardEntry {
    ControlId control;
    bool programmed;
    QRectF badge;
    std::vector<std::size_t> texts;  // the badge's sign, the name, the remark, the code: indices into texts
};

struct KneeboardLayout {
    QSize size;
    KneeboardPage page = KneeboardPage::Up;
    int fontSize = 0;  // the remarks' and codes' size in pixels; the others follow from it
    std::vector<KneeboardText> texts;
    std::vector<KneeboardDrawing> drawings;
    std::vector<KneeboardEntry> entries;  // in the order of the lists
    std::vector<QLineF> rules;
    QRectF banner;                                 // the dark box behind the page's name
    std::array<bool, kControlCount> programmed{};  // what the file carries, lit on the drawings
};

// One page of the store's kneeboard on a page of that size (within the sides above), in
// pixels: a pure function of the store, as the card is. A rocker position's page shows each
// control's code and remark for that position as the file carries them (carriedCode(),
// carriedRemark()), a control not carried faint with its name alone; the throttle's page the
// game type and the values it carries. The type is as large as the page allows for the
// longest codes and remarks the editors take, in the widest letters, so that they show whole
// and every game's pages look alike; only a longer text from elsewhere is shortened.
KneeboardLayout layoutKneeboard(const ProgrammingStore &store, const QString &gameFile, KneeboardPage page, QSize size);

// The font a text is drawn and measured in.
QFont kneeboardFont(const KneeboardText &text);

}  // namespace padrune::card
