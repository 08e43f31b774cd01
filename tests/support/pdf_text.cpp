// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace padrune::test {

namespace {

struct Run {
    QString error;
    QString out;
};

// Waits up to a minute; a timeout, crash or non-zero exit gives the program's name and its
// standard error with empty output. The error is never empty on failure, since it starts with the
// name, so callers test it alone.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()), {}};
    return {{}, QString::fromUtf8(process.readAllStandardOutput())};
}

// pdftotext writes the words as HTML text.
QString unescape(const QString &html)
{
    // Qt's HTML reading turns entities such as &amp; back into the characters they stand for.
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

}  // namespace

QString popplerMissing()
{
    // Returns at the first tool not found, so the message names that one only.
    for (const char *tool : {"pdftotext", "pdffonts", "pdfimages", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (Debian: apt-get install poppler-utils)")
                .arg(QLatin1String(tool));
    }
    return {};
}

PdfText readPdfText(const QString &path)
{
    PdfText result;
    // "-" makes pdftotext write its XHTML to standard output instead of a file.
    const Run text = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!text.error.isEmpty()) {
        result.error = text.error;
        return result;
    }
    // One size per page element, in the order the pages come.
    static const QRegularExpression page(QString::fromLatin1(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"));
    for (auto m = page.globalMatch(text.out); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        result.pages.emplace_back(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    // The lazy (.*?) stops at the first </word>, so each match is one word; the minus sign lets
    // through words that start left of or above the page. Coordinates are in points, y growing
    // downward.
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">(.*?)</word>)re"));
    for (auto m = word.globalMatch(text.out); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        // The words of every page go into one list; no page number is kept with them.
        result.words.push_back({QRectF(topLeft, bottomRight), unescape(found.captured(5))});
    }
    return result;
}

std::vector<PdfFont> readPdfFonts(const QString &path, QString *error)
{
    std::vector<PdfFont> fonts;
    const Run listed = run(QStringLiteral("pdffonts"), {path});
    if (error)
        *error = listed.error;
    // The error is handed out before this return, so a caller sees why the list is empty.
    if (!listed.error.isEmpty())
        return fonts;
    // A heading, a rule of dashes, then one font a line: name, type (of one or more words),
    // encoding, and "emb sub uni object ID" as the last five columns.
    const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 2 to skip the heading and the rule of dashes.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line needs a name, a type word, an encoding and the five last columns: eight at least.
        if (columns.size() < 8)
            continue;
        // The type is what lies between the name and the last six columns; "F Type 1C Custom yes
        // yes yes 12 0" has nine, so mid(1, 2) gives "Type 1C", and columns[4] is the emb column.
        const QString type = columns.mid(1, columns.size() - 7).join(QLatin1Char(' '));
        fonts.push_back({columns.front(), type, columns[columns.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

int pdfImageCount(const QString &path)
{
    const Run listed = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // A PDF with no pictures lists only the two heading lines and counts 0.
    if (!listed.error.isEmpty())
        return -1;
    // A heading and a rule, then one line a picture.
    return static_cast<int>(listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

QString pdfTitle(const QString &path, QString *error)
{
    // The error is written unconditionally, so error must point somewhere.
    const Run info = run(QStringLiteral("pdfinfo"), {path});
    *error = info.error;
    // MultilineOption lets ^ and $ match at each line, so only the Title line is taken; when
    // pdfinfo failed the output is empty and so is the title.
    static const QRegularExpression title(QStringLiteral("^Title: +(.*)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = title.match(info.out);
    return found.hasMatch() ? found.captured(1).trimmed() : QString();
}

}  // namespace padrune::test
