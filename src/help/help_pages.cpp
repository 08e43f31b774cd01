// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help_pages.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace padrune {

namespace {

struct Heading {
    int level = 0;
    QString words;
};

bool isBlank(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t');
}

// Up to three blanks may stand before a heading or fence; four make the line indented code.
qsizetype indentOf(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i] == QLatin1Char(' '))
        ++i;
    return i;
}

// A heading line: one to six '#', then a blank or the end of the line; a closing run of '#'
// after a blank is not part of its words.
std::optional<Heading> headingOf(QStringView line)
{
    const qsizetype start = indentOf(line);
    qsizetype hashes = 0;
    while (start + hashes < line.size() && line[start + hashes] == QLatin1Char('#'))
        ++hashes;
    const qsizetype after = start + hashes;
    if (hashes == 0 || hashes > 6 || (after < line.size() && !isBlank(line[after])))
        return std::nullopt;
    QStringView words = line.mid(after).trimmed();
    qsizetype end = words.size();
    while (end > 0 && words[end - 1] == QLatin1Char('#'))
        --end;
    if (end == 0)
        words = {};
    else if (end < words.size() && isBlank(words[end - 1]))
        words = words.left(end).trimmed();
    return Heading{int(hashes), words.toString()};
}

// The fence that opens or closes fenced code on this line: three or more backticks or tildes.
QStringView fenceOf(QStringView line)
{
    const qsizetype start = indentOf(line);
    if (start >= line.size() || (line[start] != QLatin1Char('`') && line[start] != QLatin1Char('~')))
        return {};
    qsizetype end = start;
    while (end < line.size() && line[end] == line[start])
        ++end;
    return end - start >= 3 ? line.mid(start, end - start) : QStringView();
}

// Follows fenced code through the lines of a document.
class FencedCode {
public:
    // Whether the line is code or a fence; call it for every line in turn.
    bool holds(QStringView line)
    {
        const QStringView fence = fenceOf(line);
        if (open_.isEmpty()) {
            open_ = fence;
            return !fence.isEmpty();
        }
        // Only a fence of the same kind, at least as long, with nothing after it, closes.
        if (!fence.isEmpty() && fence.front() == open_.front() && fence.size() >= open_.size() &&
            line.mid(indentOf(line) + fence.size()).trimmed().isEmpty())
            open_ = {};
        return true;
    }

private:
    QStringView open_;
};

}  // namespace

QString HelpPages::anchorOf(QStringView heading)
{
    QString anchor;
    for (const QChar ch : heading.toString().toLower()) {
        if (ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_'))
            anchor += ch;
        else if (ch == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

HelpPages::HelpPages(QStringView manual)
{
    QString opening;          // the words before the first page's heading
    std::vector<int> levels;  // each page's heading level
    FencedCode code;
    for (QStringView line : manual.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const std::optional<Heading> heading = code.holds(line) ? std::nullopt : headingOf(line);
        if (heading) {
            const QString anchor = newAnchor(anchorOf(heading->words));
            if (heading->level == 2 || heading->level == 3) {
                pages_.push_back({anchor, heading->words, pages_.empty() ? opening : QString()});
                levels.push_back(heading->level);
            }
            anchors_.push_back({anchor, pages_.empty() ? 0 : pages_.size() - 1});
        }
        QString &text = pages_.empty() ? opening : pages_.back().markdown;
        text += line;
        text += QLatin1Char('\n');
    }
    // A manual without sections is one page.
    if (pages_.empty() && !opening.trimmed().isEmpty())
        pages_.push_back({anchors_.empty() ? QString() : anchors_.front().name, QString(), opening});
    linkSubsections(levels);
}

QString HelpPages::newAnchor(const QString &base) const
{
    // Repeated headings get -1, -2 and so on, as a Markdown renderer numbers them.
    const auto taken = [this](const QString &name) {
        return std::any_of(anchors_.begin(), anchors_.end(), [&name](const Anchor &a) { return a.name == name; });
    };
    QString anchor = base;
    for (int n = 1; taken(anchor); ++n)
        anchor = base + QLatin1Char('-') + QString::number(n);
    return anchor;
}

void HelpPages::linkSubsections(const std::vector<int> &levels)
{
    // A section's page ends with links to its subsections, which stand on pages of their own.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] != 2)
            continue;
        QString links;
        for (std::size_t sub = i + 1; sub < levels.size() && levels[sub] == 3; ++sub)
            links += QStringLiteral("- [%1](#%2)\n").arg(pages_[sub].heading, pages_[sub].topic);
        if (!links.isEmpty())
            pages_[i].markdown += QLatin1Char('\n') + links;
    }
}

const HelpPage *HelpPages::pageOf(QStringView anchor) const
{
    const auto found =
        std::find_if(anchors_.begin(), anchors_.end(), [anchor](const Anchor &a) { return a.name == anchor; });
    return found == anchors_.end() || found->page >= pages_.size() ? nullptr : &pages_[found->page];
}

}  // namespace padrune
