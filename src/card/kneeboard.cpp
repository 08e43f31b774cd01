// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kneeboard.h"

#include "card_drawings.h"

#include <QPainter>

#include <algorithm>

namespace padrune::card {

namespace {

// Greys only in either theme: a kneeboard is read, not looked at.
struct Palette {
    // The page's ground: paintKneeboard fills the whole page with it, and it fills the badge of
    // any entry that is not programmed.
    QColor paper;
    QColor ink;   // the title, codes and values
    QColor text;  // remarks
    QColor soft;  // names, headings, labels, rules
    // Used for texts marked faint that are not lit, and for the outline of each control and badge
    // that is not programmed.
    QColor faint;
    QColor body;     // a device's outline, filled
    QColor detail;   // its panels
    QColor outline;  // the lines of both
    QColor lit;      // a programmed control, its badge and the rocker's lever
    QColor litText;  // a sign on it
    QColor dark;     // a control not programmed
    QColor banner;
    QColor bannerText;
};

// The colours are listed in the order the fields are declared, so a new field needs its colour
// added at the same place in both lists.
Palette paletteOf(KneeboardTheme theme)
{
    if (theme == KneeboardTheme::Day)
        return {QColor(0xff, 0xff, 0xff), QColor(0, 0, 0),          QColor(0x20, 0x20, 0x20), QColor(0x50, 0x50, 0x50),
                QColor(0xb4, 0xb4, 0xb4), QColor(0xee, 0xee, 0xee), QColor(0xd2, 0xd2, 0xd2), QColor(0x50, 0x50, 0x50),
                QColor(0x30, 0x30, 0x30), QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff), QColor(0, 0, 0),
                QColor(0xff, 0xff, 0xff)};
    // Night: nothing brighter than a dim grey, on black; the devices a shade off black.
    return {QColor(0, 0, 0),          QColor(0xc8, 0xc8, 0xc8), QColor(0xb0, 0xb0, 0xb0), QColor(0x8c, 0x8c, 0x8c),
            QColor(0x48, 0x48, 0x48), QColor(0x16, 0x16, 0x16), QColor(0x24, 0x24, 0x24), QColor(0x5a, 0x5a, 0x5a),
            QColor(0x70, 0x70, 0x70), QColor(0, 0, 0),          QColor(0, 0, 0),          QColor(0x26, 0x26, 0x26),
            QColor(0xc8, 0xc8, 0xc8)};
}

// A lit sign takes precedence over faint, and faint over the style, so a badge's sign on a lit
// fill always gets the lit text colour.
QColor inkOf(const KneeboardText &text, const Palette &p)
{
    if (text.lit)
        return p.litText;
    if (text.faint)
        return p.faint;
    switch (text.style) {
    case KneeboardStyle::Banner:
        return p.bannerText;
    case KneeboardStyle::Remark:
        return p.text;
    case KneeboardStyle::Heading:
    case KneeboardStyle::Name:
    case KneeboardStyle::Label:
        return p.soft;
    case KneeboardStyle::Title:
    case KneeboardStyle::Code:
    case KneeboardStyle::Badge:
    case KneeboardStyle::Value:
        break;
    }
    // Title, code, badge and value texts reach here and take the ink.
    return p.ink;
}

// A cosmetic pen keeps its width in device pixels, so the scaling in paintShownDrawing neither
// thickens nor thins the outlines.
QPen cosmeticPen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCosmetic(true);
    return pen;
}

// Maps the drawing's part `from` onto the page rectangle `to`: a point p lands at to.topLeft +
// scale × (p − from.topLeft). For example, from (0,0, 2000×4000) onto (10,20, 100×200) scales by
// 0.05 both ways.
void paintShownDrawing(QPainter &painter, const KneeboardDrawing &shown, const KneeboardLayout &layout,
                       const Palette &p, qreal line)
{
    const Drawing &d = *shown.drawing;
    painter.save();
    painter.translate(shown.to.topLeft());
    painter.scale(shown.to.width() / shown.from.width(), shown.to.height() / shown.from.height());
    painter.translate(-shown.from.topLeft());
    painter.setPen(cosmeticPen(p.outline, line));
    painter.setBrush(p.body);
    painter.drawPath(d.body);
    painter.setBrush(p.detail);
    painter.drawPath(d.details);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(d.lines);
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // A control the drawing has no shape for is skipped; a programmed one is filled and
        // outlined lit, any other filled dark with a faint outline.
        if (!d.controls[i])
            continue;
        const bool programmed = layout.programmed[i];
        painter.setPen(cosmeticPen(programmed ? p.lit : p.faint, line));
        painter.setBrush(programmed ? p.lit : p.dark);
        painter.drawPath(*d.controls[i]);
    }
    // The rocker's lever in the page's position.
    if (d.rocker && layout.page != KneeboardPage::Throttle) {
        // The radius is in the drawing's units, so the lever scales with the drawing just as its
        // controls do.
        constexpr qreal kLever = 110;
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.lit);
        // The page's enum value picks the lever's point among the rocker's positions; the throttle
        // page, excluded above, shows no lever.
        painter.drawEllipse((*d.rocker)[std::size_t(layout.page)], kLever, kLever);
    }
    painter.restore();
}

}  // namespace

// Paints back to front: paper, rules, drawings, badges and banner, then all texts last, so no fill
// covers a sign or mark.
void paintKneeboard(QPainter &painter, const KneeboardLayout &layout, KneeboardTheme theme)
{
    const Palette p = paletteOf(theme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(QPoint(0, 0), layout.size), p.paper);
    // Line width follows the type size: one pixel up to a 16-pixel size, then for example 1.5 at
    // 24.
    const qreal line = std::max(1.0, layout.fontSize / 16.0);

    painter.setPen(cosmeticPen(p.soft, line));
    for (const QLineF &rule : layout.rules)
        painter.drawLine(rule);
    for (const KneeboardDrawing &drawing : layout.drawings)
        paintShownDrawing(painter, drawing, layout, p, line);
    for (const KneeboardEntry &entry : layout.entries) {
        painter.setPen(cosmeticPen(entry.programmed ? p.lit : p.faint, line));
        painter.setBrush(entry.programmed ? p.lit : p.paper);
        painter.drawEllipse(entry.badge);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.banner);
    // The corners are rounded by a fifth of the banner's height: 8 pixels for a 40-pixel banner.
    const qreal radius = layout.banner.height() / 5;
    painter.drawRoundedRect(layout.banner, radius, radius);

    for (const KneeboardText &text : layout.texts) {
        if (text.text.isEmpty())
            continue;
        painter.setFont(kneeboardFont(text));
        painter.setPen(inkOf(text, p));
        // Drawn on a single line, which matches the layout's eliding of each text to its rect's
        // width.
        painter.drawText(text.rect, static_cast<int>(text.alignment) | Qt::TextSingleLine, text.text);
    }
    painter.restore();
}

QImage kneeboardImage(const KneeboardLayout &layout, KneeboardTheme theme)
{
    // Greys only: one byte a pixel is a third of the picture to paint and encode.
    QImage image(layout.size, QImage::Format_Grayscale8);
    // A null image is returned as is, without painting.
    if (image.isNull())
        return {};
    {
        // The painter is scoped so that it ends on the image before the image is returned.
        QPainter painter(&image);
        paintKneeboard(painter, layout, theme);
    }
    return image;
}

}  // namespace padrune::card
