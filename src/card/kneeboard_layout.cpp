// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kneeboard_layout.h"

#include "card_drawings.h"
#include "card_layout.h"
#include "store/check.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace padrune::card {

namespace {

// The longest code and remark the editors take, and the longest throttle value (the sequence).
// The format's limits; this room does not see the format, and the kneeboard's tests hold the
// pages to them.
constexpr int kLongestCode = 30;
constexpr int kLongestRemark = 20;
constexpr int kLongestValue = 20;
// The widest letters of the code page in the sans-serif face: a remark of twenty of any of them
// shows whole.
constexpr QStringView kWidestLetters = u"WM@\u00c6\u0152\u2030\u2014\u2026";

// Sizes of the styles against the remarks' and codes' size.
qreal relativeSize(KneeboardStyle style)
{
    switch (style) {
    case KneeboardStyle::Title:
    case KneeboardStyle::Banner:
        return 1.15;
    case KneeboardStyle::Value:
        return 1.2;
    case KneeboardStyle::Heading:
        return 0.8;
    case KneeboardStyle::Name:
    case KneeboardStyle::Badge:
        return 0.72;
    case KneeboardStyle::Remark:
    case KneeboardStyle::Code:
    case KneeboardStyle::Label:
        break;
    }
    return 1;
}

constexpr std::size_t kStyleCount = std::size_t(KneeboardStyle::Value) + 1;

int pixelSizeOf(KneeboardStyle style, int fontSize)
{
    return std::max(1, int(std::lround(relativeSize(style) * fontSize)));
}

QFont fontOf(KneeboardStyle style, int pixelSize)
{
    // Codes and values in the fixed-pitch face, so that their keys can be counted, and bold:
    // what the player looks for mid-game.
    const bool mono = style == KneeboardStyle::Code || style == KneeboardStyle::Value;
    const bool bold = style != KneeboardStyle::Remark && style != KneeboardStyle::Label;
    return cardTypeface(mono, pixelSize, bold);
}

// What a page holds at one size of type, all in pixels.
struct Measures {
    int fontSize = 0;
    qreal margin = 0;
    qreal gap = 0;
    std::array<qreal, kStyleCount> line{};  // a line's height, by style
    qreal textWidth = 0;                    // a control's remark and code
    qreal badge = 0;                        // a badge's diameter
    qreal badgeColumn = 0;
    qreal pitch = 0;   // from one control's entry to the next
    qreal header = 0;  // from the page's top to its body
    qreal bannerPadding = 0;
    qreal labelWidth = 0;  // a throttle value's name
    qreal valueWidth = 0;  // a throttle value
    qreal valueLine = 0;
    qreal valuePitch = 0;

    qreal lineOf(KneeboardStyle style) const { return line[std::size_t(style)]; }
};

QFont fontAt(KneeboardStyle style, int fontSize)
{
    return fontOf(style, pixelSizeOf(style, fontSize));
}

qreal widestLetter(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (const QChar letter : kWidestLetters)
        widest = std::max(widest, metrics.horizontalAdvance(letter));
    return widest;
}

Measures measuresAt(int fontSize)
{
    Measures m;
    m.fontSize = fontSize;
    const qreal f = fontSize;
    for (std::size_t s = 0; s < m.line.size(); ++s)
        m.line[s] = std::ceil(QFontMetricsF(fontAt(KneeboardStyle(s), fontSize)).height());
    m.margin = std::round(0.8 * f);
    m.gap = std::round(0.6 * f);
    const QFontMetricsF remark(fontAt(KneeboardStyle::Remark, fontSize));
    const QFontMetricsF code(fontAt(KneeboardStyle::Code, fontSize));
    const QFontMetricsF name(fontAt(KneeboardStyle::Name, fontSize));
    qreal names = 0;
    for (const ControlKeyInfo &info : kControlKeys)
        names = std::max(names, name.horizontalAdvance(info.rowLabel.toString()));
    // A pixel to spare against the rounding of advances.
    m.textWidth = std::ceil(std::max({kLongestRemark * widestLetter(remark),
                                      kLongestCode * code.horizontalAdvance(QLatin1Char('M')), names})) +
                  1;
    m.badge = std::round(1.25 * f);
    m.badgeColumn = m.badge + std::round(0.4 * f);
    m.pitch = m.lineOf(KneeboardStyle::Name) + m.lineOf(KneeboardStyle::Remark) + m.lineOf(KneeboardStyle::Code) +
              std::round(0.35 * f);
    m.header = m.lineOf(KneeboardStyle::Title) + std::round(0.3 * f) + std::round(0.5 * f);
    m.bannerPadding = std::round(0.45 * f);
    const QFontMetricsF label(fontAt(KneeboardStyle::Label, fontSize));
    const QFontMetricsF value(fontAt(KneeboardStyle::Value, fontSize));
    qreal labels = 0;
    for (const ThrottleValue &v : kThrottleValues)
        labels = std::max(labels, label.horizontalAdvance(v.name.toString()));
    m.labelWidth = std::ceil(labels) + 1;
    m.valueWidth = std::ceil(kLongestValue * value.horizontalAdvance(QLatin1Char('M'))) + 1;
    m.valueLine = std::max(m.lineOf(KneeboardStyle::Label), m.lineOf(KneeboardStyle::Value));
    m.valuePitch = m.valueLine + std::round(0.6 * f);
    return m;
}

// The devices and their controls in the order of their lists: each device's from the top of
// its drawing down.
struct Device {
    const Drawing &(*drawing)();
    const char *name;
    std::vector<ControlId> controls;
};

const std::array<Device, 2> &devices()
{
    static const std::array<Device, 2> kDevices{{
        {&throttleDrawing,
         QT_TRANSLATE_NOOP("Kneeboard", "WCS Throttle"),
         {ControlId::WCS1, ControlId::WCS2, ControlId::WCS3, ControlId::WCS4, ControlId::WCS5, ControlId::WCS6}},
        {&stickDrawing,
         QT_TRANSLATE_NOOP("Kneeboard", "FCS Stick"),
         {ControlId::FCSTop, ControlId::HatUp, ControlId::HatLeft, ControlId::HatRight, ControlId::HatDown,
          ControlId::FCSMid, ControlId::FCSBottom}},
    }};
    return kDevices;
}

// A control's sign on its badge and, for a button, on the drawing: the throttle's numbers, the
// stick's buttons by their initials, the hat's directions as arrows.
QString badgeText(ControlId control)
{
    switch (control) {
    case ControlId::WCS1:
        return QStringLiteral("1");
    case ControlId::WCS2:
        return QStringLiteral("2");
    case ControlId::WCS3:
        return QStringLiteral("3");
    case ControlId::WCS4:
        return QStringLiteral("4");
    case ControlId::WCS5:
        return QStringLiteral("5");
    case ControlId::WCS6:
        return QStringLiteral("6");
    case ControlId::FCSTop:
        return QCoreApplication::translate("Kneeboard", "T", "the stick's top button");
    case ControlId::FCSMid:
        return QCoreApplication::translate("Kneeboard", "M", "the stick's middle button");
    case ControlId::FCSBottom:
        return QCoreApplication::translate("Kneeboard", "B", "the stick's bottom button");
    case ControlId::HatUp:
        return QStringLiteral("\u2191");
    case ControlId::HatDown:
        return QStringLiteral("\u2193");
    case ControlId::HatLeft:
        return QStringLiteral("\u2190");
    case ControlId::HatRight:
        return QStringLiteral("\u2192");
    }
    return {};
}

// The hat's arrows show their direction themselves; the buttons carry their sign.
bool markedOnDrawing(ControlId control)
{
    return control != ControlId::HatUp && control != ControlId::HatDown && control != ControlId::HatLeft &&
           control != ControlId::HatRight;
}

// The part of a drawing the kneeboard shows: the device, without its caption and marks.
QRectF shownPart(const Drawing &drawing)
{
    QRectF part = drawing.body.boundingRect() | drawing.details.boundingRect();
    for (const std::optional<QPainterPath> &control : drawing.controls) {
        if (control)
            part |= control->boundingRect();
    }
    return part;
}

QString bannerText(KneeboardPage page)
{
    switch (page) {
    case KneeboardPage::Up:
        return QCoreApplication::translate("Kneeboard", "Rocker Up");
    case KneeboardPage::Middle:
        return QCoreApplication::translate("Kneeboard", "Rocker Middle");
    case KneeboardPage::Down:
        return QCoreApplication::translate("Kneeboard", "Rocker Down");
    case KneeboardPage::Throttle:
        break;
    }
    return QCoreApplication::translate("Kneeboard", "Throttle");
}

// Adds the page's texts at its size of type (KneeboardLayout::fontSize, set first).
class PageBuilder {
public:
    explicit PageBuilder(KneeboardLayout &layout) : layout_(layout) {}

    std::size_t add(const QRectF &rect, const QString &text, KneeboardStyle style, bool faint = false,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        return addSized(rect, text, style, pixelSizeOf(style, layout_.fontSize), faint, alignment);
    }

    std::size_t addSized(const QRectF &rect, const QString &text, KneeboardStyle style, int pixelSize, bool faint,
                         Qt::Alignment alignment)
    {
        const QFontMetricsF metrics(fontOf(style, pixelSize));
        const QString shown = metrics.elidedText(printableLine(text), Qt::ElideRight, rect.width());
        layout_.texts.push_back({rect, shown, style, pixelSize, alignment, faint});
        return layout_.texts.size() - 1;
    }

    qreal widthOf(const QString &text, KneeboardStyle style) const
    {
        return std::ceil(QFontMetricsF(fontAt(style, layout_.fontSize)).horizontalAdvance(text));
    }

private:
    KneeboardLayout &layout_;
};

// The header: the game's title, and the page's name in its box at the right; a rule below.
void layoutHeader(PageBuilder &b, KneeboardLayout &layout, const Measures &m, const QString &title)
{
    const qreal width = layout.size.width();
    const qreal line = m.lineOf(KneeboardStyle::Title);
    const QString banner = bannerText(layout.page);
    const qreal bannerWidth = b.widthOf(banner, KneeboardStyle::Banner) + 2 * m.bannerPadding;
    layout.banner = QRectF(width - m.margin - bannerWidth, m.margin, bannerWidth, line);
    b.add(layout.banner.adjusted(m.bannerPadding, 0, -m.bannerPadding, 0), banner, KneeboardStyle::Banner, false,
          Qt::AlignCenter);
    const qreal titleRight = layout.banner.left() - m.gap;
    b.add(QRectF(m.margin, m.margin, std::max<qreal>(0, titleRight - m.margin), line), title, KneeboardStyle::Title);
    const qreal rule = m.margin + line + std::round(0.3 * m.fontSize);
    layout.rules.emplace_back(m.margin, rule, width - m.margin, rule);
}

// How the two devices share a rocker page: one above the other, or side by side.
enum class Arrangement { Stacked, SideBySide };

// The drawings' column: wide enough for the wider of the two drawings at the height of its list.
qreal drawingColumn(const Measures &m)
{
    qreal widest = 0;
    for (const Device &device : devices()) {
        const QRectF part = shownPart(device.drawing());
        widest = std::max(widest, part.width() / part.height() * m.pitch * qreal(device.controls.size()));
    }
    return std::ceil(widest);
}

qreal sectionHeight(const Measures &m, const Device &device, qreal pitch)
{
    return m.lineOf(KneeboardStyle::Heading) + std::round(0.25 * m.fontSize) + pitch * qreal(device.controls.size());
}

qreal columnWidth(const Measures &m)
{
    return drawingColumn(m) + m.gap + m.badgeColumn + m.textWidth;
}

// The least page the rocker pages need at this size of type.
QSizeF rockerPageNeeds(const Measures &m, Arrangement arrangement)
{
    const Device &throttle = devices()[0];
    const Device &stick = devices()[1];
    if (arrangement == Arrangement::Stacked)
        return {2 * m.margin + columnWidth(m), 2 * m.margin + m.header + sectionHeight(m, throttle, m.pitch) + m.gap +
                                                   sectionHeight(m, stick, m.pitch)};
    return {2 * m.margin + 2 * columnWidth(m) + 2 * m.gap,
            2 * m.margin + m.header + std::max(sectionHeight(m, throttle, m.pitch), sectionHeight(m, stick, m.pitch))};
}

bool fitsIn(const QSizeF &needs, const QSize &size)
{
    return needs.width() <= size.width() && needs.height() <= size.height();
}

// The largest size of type from the first down at which needs() fits the page.
int largestFitting(const QSize &size, int first, const std::function<QSizeF(int)> &needs)
{
    int fontSize = std::max(first, 1);
    while (fontSize > 1 && !fitsIn(needs(fontSize), size))
        --fontSize;
    return fontSize;
}

// A first guess from what the page needs at a large size, which grows with the size of type.
int firstGuess(const QSize &size, const std::function<QSizeF(int)> &needs)
{
    constexpr int kProbe = 100;
    const QSizeF probe = needs(kProbe);
    return int(kProbe * std::min(size.width() / probe.width(), size.height() / probe.height())) + 1;
}

struct RockerFit {
    int fontSize;
    Arrangement arrangement;
};

// The arrangement that lets the type be largest on the page; ties go to one above the other.
RockerFit fitRockerPage(const QSize &size)
{
    RockerFit best{0, Arrangement::Stacked};
    for (const Arrangement arrangement : {Arrangement::Stacked, Arrangement::SideBySide}) {
        const auto needs = [arrangement](int f) { return rockerPageNeeds(measuresAt(f), arrangement); };
        const int fontSize = largestFitting(size, firstGuess(size, needs), needs);
        if (fontSize > best.fontSize)
            best = {fontSize, arrangement};
    }
    return best;
}

// One device's controls at the position: the drawing in its column, then each control's badge,
// name, remark and code down the list.
void layoutDevice(PageBuilder &b, KneeboardLayout &layout, const Measures &m, const Device &device,
                  const ProgrammingStore &store, RockerPosition position, QRectF area, qreal pitch)
{
    b.add(QRectF(area.left(), area.top(), area.width(), m.lineOf(KneeboardStyle::Heading)),
          QCoreApplication::translate("Kneeboard", device.name), KneeboardStyle::Heading);
    const qreal listTop = area.top() + m.lineOf(KneeboardStyle::Heading) + std::round(0.25 * m.fontSize);
    const qreal listHeight = pitch * qreal(device.controls.size());

    // The drawing as large as its column and the list allow, centred beside the list.
    const Drawing &drawing = device.drawing();
    const QRectF part = shownPart(drawing);
    const qreal column = drawingColumn(m);
    const qreal scale = std::min(column / part.width(), listHeight / part.height());
    const QSizeF shown = part.size() * scale;
    const QRectF to(area.left() + (column - shown.width()) / 2, listTop + (listHeight - shown.height()) / 2,
                    shown.width(), shown.height());
    layout.drawings.push_back({&drawing, part, to});
    const auto onPage = [&](const QRectF &r) {
        return QRectF(to.left() + (r.left() - part.left()) * scale, to.top() + (r.top() - part.top()) * scale,
                      r.width() * scale, r.height() * scale);
    };
    for (const ControlId control : device.controls) {
        const std::optional<QPainterPath> &path = drawing.controls[indexOf(control)];
        if (!path || !markedOnDrawing(control))
            continue;
        const QRectF mark = onPage(path->boundingRect());
        const int pixelSize = std::max(1, int(mark.height() * 0.62));
        const std::size_t t = b.addSized(mark, badgeText(control), KneeboardStyle::Badge, pixelSize,
                                         !layout.programmed[indexOf(control)], Qt::AlignCenter);
        layout.texts[t].lit = layout.programmed[indexOf(control)];
    }

    const qreal badgeLeft = area.left() + column + m.gap;
    const qreal textLeft = badgeLeft + m.badgeColumn;
    const qreal textWidth = area.right() - textLeft;
    qreal y = listTop;
    for (const ControlId control : device.controls) {
        const bool programmed = layout.programmed[indexOf(control)];
        const qreal nameLine = m.lineOf(KneeboardStyle::Name);
        const qreal remarkLine = m.lineOf(KneeboardStyle::Remark);
        KneeboardEntry entry{
            control, programmed, QRectF(badgeLeft, y + (nameLine + remarkLine - m.badge) / 2, m.badge, m.badge), {}};
        // An arrow is a thin sign: as large as a remark.
        const int badgeSize = markedOnDrawing(control) ? pixelSizeOf(KneeboardStyle::Badge, m.fontSize) : m.fontSize;
        entry.texts.push_back(b.addSized(entry.badge, badgeText(control), KneeboardStyle::Badge, badgeSize, !programmed,
                                         Qt::AlignCenter));
        layout.texts[entry.texts.back()].lit = programmed;
        entry.texts.push_back(b.add(QRectF(textLeft, y, textWidth, nameLine), controlInfo(control).rowLabel.toString(),
                                    KneeboardStyle::Name, !programmed));
        if (programmed) {
            const RockerSet &set = store.rocker(control);
            entry.texts.push_back(b.add(QRectF(textLeft, y + nameLine, textWidth, remarkLine),
                                        carriedRemark(set, position), KneeboardStyle::Remark));
            entry.texts.push_back(
                b.add(QRectF(textLeft, y + nameLine + remarkLine, textWidth, m.lineOf(KneeboardStyle::Code)),
                      carriedCode(set, position), KneeboardStyle::Code));
        }
        layout.entries.push_back(std::move(entry));
        y += pitch;
    }
}

void layoutRockerPage(PageBuilder &b, KneeboardLayout &layout, const ProgrammingStore &store, RockerPosition position,
                      const QString &title)
{
    const RockerFit fit = fitRockerPage(layout.size);
    const Measures m = measuresAt(fit.fontSize);
    layout.fontSize = m.fontSize;
    layoutHeader(b, layout, m, title);

    const QSizeF needs = rockerPageNeeds(m, fit.arrangement);
    const qreal spareHeight = layout.size.height() - needs.height();
    const qreal top = m.margin + m.header;
    const qreal right = layout.size.width() - m.margin;
    const Device &throttle = devices()[0];
    const Device &stick = devices()[1];
    // The room the page has beyond what it needs spreads the lists, up to a line more between
    // two controls; the lists take the spare width.
    if (fit.arrangement == Arrangement::Stacked) {
        const qreal entries = qreal(throttle.controls.size() + stick.controls.size());
        const qreal pitch = m.pitch + std::min(spareHeight / entries, qreal(m.fontSize));
        const QRectF first(m.margin, top, right - m.margin, sectionHeight(m, throttle, pitch));
        layoutDevice(b, layout, m, throttle, store, position, first, pitch);
        const qreal between = first.bottom() + m.gap / 2;
        layout.rules.emplace_back(m.margin, between, right, between);
        layoutDevice(b, layout, m, stick, store, position,
                     QRectF(m.margin, first.bottom() + m.gap, right - m.margin, sectionHeight(m, stick, pitch)), pitch);
    } else {
        const qreal longest = qreal(std::max(throttle.controls.size(), stick.controls.size()));
        const qreal pitch = m.pitch + std::min(spareHeight / longest, qreal(m.fontSize));
        const qreal width = (right - m.margin - 2 * m.gap) / 2;
        layoutDevice(b, layout, m, throttle, store, position,
                     QRectF(m.margin, top, width, sectionHeight(m, throttle, pitch)), pitch);
        const qreal between = m.margin + width + m.gap;
        layout.rules.emplace_back(between, top, between, top + sectionHeight(m, stick, pitch));
        layoutDevice(b, layout, m, stick, store, position,
                     QRectF(between + m.gap, top, width, sectionHeight(m, stick, pitch)), pitch);
    }
}

// The throttle's page: the game type, then a table of the values it carries, each name beside
// its value, in as many columns as the page needs.
struct ValueColumns {
    int columns;
    int rows;
};

qreal valueListTop(const Measures &m)
{
    return m.margin + m.header + m.lineOf(KneeboardStyle::Heading) + std::round(0.5 * m.fontSize);
}

qreal valueColumnWidth(const Measures &m)
{
    return m.labelWidth + m.gap + m.valueWidth;
}

ValueColumns valueColumns(const Measures &m, const QSize &size, std::size_t values)
{
    const qreal listHeight = size.height() - m.margin - valueListTop(m);
    const int rows = std::max(1, int(std::floor(listHeight / m.valuePitch)));
    const int columns = int((values + std::size_t(rows) - 1) / std::size_t(rows));
    return {columns, std::min(rows, int(values))};
}

QSizeF throttlePageNeeds(const Measures &m, const QSize &size, std::size_t values)
{
    const ValueColumns c = valueColumns(m, size, values);
    return {2 * m.margin + c.columns * valueColumnWidth(m) + (c.columns - 1) * 2 * m.gap,
            valueListTop(m) + c.rows * m.valuePitch + m.margin};
}

void layoutThrottlePage(PageBuilder &b, KneeboardLayout &layout, const ProgrammingStore &store, const QString &title)
{
    // A type never chosen is written as type 0, as the card shows it.
    const GameType written = store.GameType == GameType::Unset ? GameType::Type0 : store.GameType;
    const int type = written == GameType::Type1 ? 1 : written == GameType::Type2 ? 2 : 0;
    std::vector<const ThrottleValue *> carried;
    for (const ThrottleValue &value : kThrottleValues) {
        if (carriesValue(written, value.field))
            carried.push_back(&value);
    }
    // Never larger than the rocker pages' type: the set looks alike.
    const QSize size = layout.size;
    const int fontSize = largestFitting(size, fitRockerPage(size).fontSize,
                                        [&](int f) { return throttlePageNeeds(measuresAt(f), size, carried.size()); });
    const Measures m = measuresAt(fontSize);
    layout.fontSize = fontSize;
    layoutHeader(b, layout, m, title);

    const qreal left = m.margin;
    const qreal right = size.width() - m.margin;
    b.add(QRectF(left, m.margin + m.header, right - left, m.lineOf(KneeboardStyle::Heading)),
          QCoreApplication::translate("Kneeboard", "Game Type %1").arg(type), KneeboardStyle::Heading);
    const qreal top = valueListTop(m);
    const ValueColumns c = valueColumns(m, size, carried.size());
    const qreal columnWidth = (right - left - (c.columns - 1) * 2 * m.gap) / c.columns;
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const int column = int(i) / c.rows;
        const int row = int(i) % c.rows;
        const qreal x = left + column * (columnWidth + 2 * m.gap);
        const qreal y = top + row * m.valuePitch;
        b.add(QRectF(x, y, m.labelWidth, m.valueLine), carried[i]->name.toString(), KneeboardStyle::Label);
        const qreal valueLeft = x + m.labelWidth + m.gap;
        b.add(QRectF(valueLeft, y, x + columnWidth - valueLeft, m.valueLine), store.*(carried[i]->field),
              KneeboardStyle::Value);
        // A line under each row leads the eye from a name to its value.
        const qreal under = y + m.valueLine + (m.valuePitch - m.valueLine) / 2;
        if (row + 1 < c.rows && i + 1 < carried.size())
            layout.rules.emplace_back(x, under, x + columnWidth, under);
    }
}

}  // namespace

QFont kneeboardFont(const KneeboardText &text)
{
    return fontOf(text.style, text.pixelSize);
}

KneeboardLayout layoutKneeboard(const ProgrammingStore &store, const QString &gameFile, KneeboardPage page, QSize size)
{
    KneeboardLayout layout;
    layout.size = size.boundedTo(QSize(kMostKneeboardSide, kMostKneeboardSide))
                      .expandedTo(QSize(kLeastKneeboardSide, kLeastKneeboardSide));
    layout.page = page;
    for (const ControlId control : kControlIds)
        layout.programmed[indexOf(control)] = writtenFormOf(store.rocker(control)) != WrittenForm::NotWritten;
    layout.texts.reserve(64);
    const QString title = cardTitle(store.GameName, gameFile);
    PageBuilder b(layout);
    switch (page) {
    case KneeboardPage::Up:
        layoutRockerPage(b, layout, store, RockerPosition::Up, title);
        break;
    case KneeboardPage::Middle:
        layoutRockerPage(b, layout, store, RockerPosition::Middle, title);
        break;
    case KneeboardPage::Down:
        layoutRockerPage(b, layout, store, RockerPosition::Down, title);
        break;
    case KneeboardPage::Throttle:
        layoutThrottlePage(b, layout, store, title);
        break;
    }
    return layout;
}

}  // namespace padrune::card
