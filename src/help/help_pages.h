// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace padrune {

// One page of the help: a section of the manual, shown on its own.
struct HelpPage {
    QString topic;     // the anchor of its heading, as a Markdown renderer derives it
    QString heading;   // the heading's words
    QString markdown;  // the page's text, its heading first
};

// The user's manual cut into topics, as a help file holds them: each section and subsection
// (a heading of level 2 or 3) is a page of its own, up to the next such heading. The manual's
// title and opening words, before its first section, stand at the top of the first page, which
// is the contents. A section's page ends with links to its subsections' pages. Deeper headings
// stay inside their page. Headings inside fenced code are text.
class HelpPages {
public:
    HelpPages() = default;
    explicit HelpPages(QStringView manual);

    bool isEmpty() const { return pages_.empty(); }
    const std::vector<HelpPage> &pages() const { return pages_; }
    // The first page; nullptr for an empty manual.
    const HelpPage *contents() const { return pages_.empty() ? nullptr : &pages_.front(); }
    // The page that holds the heading with this anchor, its own or one deeper inside it;
    // nullptr when no heading has it.
    const HelpPage *pageOf(QStringView anchor) const;

    // The anchor a Markdown renderer gives a heading: its words in lower case, blanks as
    // hyphens, other punctuation dropped ("Game types 0, 1 and 2" -> "game-types-0-1-and-2").
    static QString anchorOf(QStringView heading);

private:
    // The anchor for a heading whose words give base, numbered when another heading has it.
    QString newAnchor(const QString &base) const;
    void linkSubsections(const std::vector<int> &levels);

    struct Anchor {
        QString name;
        std::size_t page;
    };
    std::vector<HelpPage> pages_;
    std::vector<Anchor> anchors_;
};

}  // namespace padrune
