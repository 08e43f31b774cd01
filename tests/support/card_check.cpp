// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_check.h"

#include "card/card.h"

#include <QTransform>

#include <algorithm>
#include <functional>
#include <optional>

namespace padrune::test {

namespace {

// pdftotext's boxes come rounded; a hair's breadth is no overlap.
constexpr qreal kSlack = 0.3;

// Formats a rectangle as "(x,y wxh)" for failure messages.
QString describe(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The outer box is grown by kSlack on every side, so a word poking out by under 0.3 points still
// counts as inside.
bool holds(const QRectF &outer, const QRectF &inner)
{
    return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner);
}

// Both boxes shrink by kSlack before the test, so edges may overlap by up to 0.6 points: a right
// edge at 10.5 against a left edge at 10.0 shrinks to 10.2 against 10.3, which is no overlap.
bool overlap(const QRectF &a, const QRectF &b)
{
    return a.adjusted(kSlack, kSlack, -kSlack, -kSlack).intersects(b.adjusted(kSlack, kSlack, -kSlack, -kSlack));
}

QStringList words(const QString &text)
{
    // Runs of blanks collapse and a remark of blanks alone yields no words.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Finds the words of a line of text among the box's words: on one line, each the next word to
// the right of the one before. The words found are taken out, so that a remark shown twice must
// be there twice; their line's top is given.
std::optional<qreal> takeLine(const QStringList &wanted, std::vector<PdfWord> &found)
{
    // Zero stands for nothing to place; the caller then skips the line-order check.
    if (wanted.isEmpty())
        return 0;
    // Tops within one point count as the same line.
    const auto sameLine = [](const PdfWord &a, const PdfWord &b) { return std::abs(a.box.top() - b.box.top()) < 1; };
    // Each occurrence of the first word is tried as a start until one yields the whole line.
    for (std::size_t first = 0; first < found.size(); ++first) {
        if (found[first].text != wanted.front())
            continue;
        std::vector<std::size_t> line{first};
        for (qsizetype k = 1; k < wanted.size(); ++k) {
            const PdfWord &before = found[line.back()];
            std::optional<std::size_t> next;
            // Picks the nearest word to the right on the same line: its left edge past the
            // previous word's right edge (less kSlack) and the smallest such left edge.
            for (std::size_t j = 0; j < found.size(); ++j) {
                if (sameLine(found[j], before) && found[j].box.left() > before.box.right() - kSlack &&
                    (!next || found[j].box.left() < found[*next].box.left()))
                    next = j;
            }
            // Only the nearest word may continue the line; if it is a different word, this start
            // fails.
            if (!next || found[*next].text != wanted[k])
                break;
            line.push_back(*next);
        }
        if (line.size() != static_cast<std::size_t>(wanted.size()))
            continue;
        const qreal top = found[first].box.top();
        // Erasing from the highest index down keeps the lower indices still valid.
        std::sort(line.begin(), line.end(), std::greater<>());
        for (const std::size_t i : line)
            found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
        return top;
    }
    // No occurrence of the first word led to the whole line.
    return std::nullopt;
}

}  // namespace

// Scales card coordinates to the printable size, then shifts by the printable area's origin
// (QTransform products apply left to right), giving the box in page points.
QRectF onPage(const QRectF &cardBox, const QPageLayout &page)
{
    const QRectF printable = page.paintRect(QPageLayout::Point);
    return (card::cardToPage(printable.size()) * QTransform::fromTranslate(printable.x(), printable.y()))
        .mapRect(cardBox);
}

// A word belongs to the box that holds its centre. Words that straddle an edge are still taken and
// then fail the containment check in remarksInTheirCallouts.
std::vector<PdfWord> wordsIn(const PdfText &pdf, const QRectF &box)
{
    std::vector<PdfWord> found;
    for (const PdfWord &w : pdf.words) {
        if (box.contains(w.box.center()))
            found.push_back(w);
    }
    return found;
}

QStringList shownRemarks(const RockerSet &set)
{
    // A short-form control shows only its Up remark, the others being not written.
    if (writtenFormOf(set) == WrittenForm::Short)
        return {set.UpRemark};
    return {set.UpRemark, set.MidRemark, set.DownRemark};
}

::testing::AssertionResult remarksInTheirCallouts(const PdfText &pdf, const ProgrammingStore &store,
                                                  const QPageLayout &page, Remarks mayBe)
{
    // A failed text extraction fails the check with its message.
    if (!pdf.error.isEmpty())
        return ::testing::AssertionFailure() << pdf.error.toStdString();
    // The layout computed from the store gives each callout's frame and texts, to which the PDF's
    // words are held.
    const card::CardLayout layout =
        card::layoutCard(store, {QDate(2026, 5, 12), QStringLiteral("1.0"), QLocale::c(), QString()});
    const QRectF printable = page.paintRect(QPageLayout::Point);
    std::vector<std::pair<QString, QRectF>> boxes;
    for (const ControlId control : kControlIds) {
        const card::Callout &c = layout.callouts[indexOf(control)];
        const QString name = controlInfo(control).key.toString();
        const QRectF frame = onPage(c.frame, page);
        // Every callout must fit the printable area before its words are looked at.
        if (!holds(printable, frame))
            return ::testing::AssertionFailure() << name.toStdString() << " callout " << describe(frame).toStdString()
                                                 << " leaves the printable area " << describe(printable).toStdString();
        boxes.emplace_back(name, frame);
        const std::vector<PdfWord> inside = wordsIn(pdf, frame);
        for (const PdfWord &w : inside) {
            if (!holds(frame, w.box))
                return ::testing::AssertionFailure()
                       << "\"" << w.text.toStdString() << "\" " << describe(w.box).toStdString()
                       << " sticks out of the " << name.toStdString() << " callout " << describe(frame).toStdString();
        }
        const std::vector<std::size_t> &texts = c.texts;
        // An unprogrammed callout must hold exactly its one text and no other word.
        if (!c.programmed) {
            std::vector<PdfWord> left = inside;
            if (texts.size() != 1 || !takeLine(words(layout.texts[texts[0]].text), left) || !left.empty())
                return ::testing::AssertionFailure()
                       << "the empty " << name.toStdString() << " callout holds more than its name";
            continue;
        }
        // The remarks in the order the callout shows them, as drawn.
        QStringList drawn;
        // Only Remark-styled texts are collected, in the callout's order.
        for (const std::size_t t : texts) {
            if (layout.texts[t].style == card::TextStyle::Remark)
                drawn.append(layout.texts[t].text);
        }
        const QStringList remarks = shownRemarks(store.rocker(control));
        // The count must match the form: one remark for short form, three for long form, including
        // empty ones.
        if (drawn.size() != remarks.size())
            return ::testing::AssertionFailure()
                   << name.toStdString() << " shows " << drawn.size() << " remarks, not " << remarks.size();
        for (qsizetype r = 0; r < remarks.size(); ++r) {
            // Shortened only with the ellipsis, from the end.
            const QString &shown = drawn[r];
            const bool whole = shown == remarks[r];
            // A shortened remark must end with "…" and be a prefix of the whole one, e.g. "Landing
            // gear" shown as "Landing…".
            const bool shortened = mayBe == Remarks::MayBeShortened && shown.endsWith(QChar(0x2026)) &&
                                   remarks[r].startsWith(shown.chopped(1));
            if (!whole && !shortened)
                return ::testing::AssertionFailure() << name.toStdString() << " shows \"" << shown.toStdString()
                                                     << "\" for \"" << remarks[r].toStdString() << "\"";
        }
        // Each on a line of its own, Up above Middle above Down.
        std::vector<PdfWord> left = inside;
        // Each remark must be found as a line whose top is lower on the page than the previous
        // remark's. Found words are removed, so repeated remarks need their own lines; empty ones
        // (top 0) are skipped.
        qreal previousTop = -1;
        for (const QString &remark : drawn) {
            const std::optional<qreal> top = takeLine(words(remark), left);
            if (!top || (*top != 0 && *top <= previousTop)) {
                QStringList seen;
                for (const PdfWord &w : inside)
                    seen.append(w.text);
                return ::testing::AssertionFailure()
                       << "\"" << remark.toStdString() << "\" is not on a line of the " << name.toStdString()
                       << " callout below the remark before; it holds: " << seen.join(QLatin1Char(' ')).toStdString();
            }
            if (*top != 0)
                previousTop = *top;
        }
    }
    // The game type box joins the callouts for the overlap check.
    boxes.emplace_back(QStringLiteral("game type box"), onPage(layout.gameTypeBox, page));
    // Every pair of boxes is checked once.
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            if (overlap(boxes[a].second, boxes[b].second))
                return ::testing::AssertionFailure()
                       << boxes[a].first.toStdString() << " overlaps " << boxes[b].first.toStdString();
        }
    }
    // Every word on the page, in or out of callouts, must lie in the printable area and overlap no
    // other word.
    for (std::size_t a = 0; a < pdf.words.size(); ++a) {
        if (!holds(printable, pdf.words[a].box))
            return ::testing::AssertionFailure()
                   << "\"" << pdf.words[a].text.toStdString() << "\" leaves the printable area";
        for (std::size_t b = a + 1; b < pdf.words.size(); ++b) {
            if (overlap(pdf.words[a].box, pdf.words[b].box))
                return ::testing::AssertionFailure()
                       << "\"" << pdf.words[a].text.toStdString() << "\" " << describe(pdf.words[a].box).toStdString()
                       << " overlaps \"" << pdf.words[b].text.toStdString() << "\" "
                       << describe(pdf.words[b].box).toStdString();
        }
    }
    // Reached only when every callout and word passed.
    return ::testing::AssertionSuccess();
}

}  // namespace padrune::test
