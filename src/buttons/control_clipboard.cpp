// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_clipboard.h"

#include "format/code_page.h"
#include "format/line_shapes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QStringList>

namespace padrune {

namespace {

// Nothing larger is looked at: three lines of the longest texts are far smaller.
constexpr qsizetype kLargestPaste = 64 * 1024;

// Why a box would not take the text of a position's code or remark; empty when it would.
QString refusalOf(const PositionFields &position, QString RockerSet::*field, const QString &text)
{
    // The pointer to member tells a code from a remark, which picks both the wording and the
    // longest text the box takes.
    const bool code = field == position.code;
    const QString what = code ? QCoreApplication::translate("ControlClipboard", "the %1 code").arg(position.name)
                              : QCoreApplication::translate("ControlClipboard", "the %1 remark").arg(position.name);
    const qsizetype longest = adv::shapes::maxLengthOf(field);
    // Line breaks are tested before length, so a field that holds one is refused for the break
    // even when it is also too long.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QCoreApplication::translate("ControlClipboard",
                                           "Nothing was pasted: %1 holds a line break, which its box cannot take.")
            .arg(what);
    if (text.size() > longest)
        return QCoreApplication::translate("ControlClipboard",
                                           "Nothing was pasted: %1 has %2 characters, more than the %3 its box takes.")
            .arg(what)
            .arg(text.size())
            .arg(longest);
    // Checked one UTF-16 unit at a time: a character outside the Basic Multilingual Plane is named
    // by its first surrogate half, and a unit 0x3c0 is shown as U+03C0.
    for (const QChar ch : text) {
        if (!adv::canEncode(ch))
            return QCoreApplication::translate(
                       "ControlClipboard",
                       "Nothing was pasted: %1 holds the character U+%2, which the programming file cannot carry.")
                .arg(what, QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return {};
}

ControlPaste checked(const RockerSet &texts)
{
    // Positions are checked in kRockerPositions order, each code before its remark; the first
    // refusal is returned and the rest is not looked at.
    for (const PositionFields &p : kRockerPositions) {
        for (QString RockerSet::*field : {p.code, p.remark}) {
            if (QString why = refusalOf(p, field, texts.*field); !why.isEmpty())
                return {std::nullopt, why};
        }
    }
    return {texts, {}};
}

ControlPaste noControl()
{
    return {std::nullopt, QCoreApplication::translate(
                              "ControlClipboard",
                              "Nothing was pasted: the clipboard holds no control. A control is pasted from one to "
                              "three lines, Up, Middle and Down, each a code and a remark with a tab between them.")};
}

std::optional<RockerSet> fromOwnType(const QByteArray &bytes)
{
    if (bytes.size() > kLargestPaste)
        return std::nullopt;
    // A document that does not parse gives an empty object, so positions is empty and the count
    // test below turns it down.
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    const QJsonArray positions = json.object().value(QLatin1String("positions")).toArray();
    if (positions.size() != qsizetype(kRockerPositions.size()))
        return std::nullopt;
    RockerSet texts;
    for (std::size_t i = 0; i < kRockerPositions.size(); ++i) {
        const QJsonArray pair = positions.at(qsizetype(i)).toArray();
        // Each position must be exactly a code and a remark, both strings; anything else makes the
        // whole own-type data unusable.
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return std::nullopt;
        texts.*kRockerPositions[i].code = pair.at(0).toString();
        texts.*kRockerPositions[i].remark = pair.at(1).toString();
    }
    return texts;
}

}  // namespace

QMimeData *controlMimeData(const RockerSet &texts)
{
    auto *data = new QMimeData;
    QStringList lines;
    QJsonArray positions;
    for (const PositionFields &p : kRockerPositions) {
        // Three tab-separated fields with the position's name first, which is how readControlPaste
        // tells a line copied from Padrune.
        lines.append(QStringList{p.name.toString(), texts.*p.code, texts.*p.remark}.join(QLatin1Char('\t')));
        positions.append(QJsonArray{texts.*p.code, texts.*p.remark});
    }
    // A line break after the last line, as spreadsheets put one.
    data->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    data->setData(QLatin1String(kControlMimeType),
                  QJsonDocument(QJsonObject{{QLatin1String("positions"), positions}}).toJson(QJsonDocument::Compact));
    return data;
}

ControlPaste readControlPaste(const QMimeData &data)
{
    if (data.hasFormat(QLatin1String(kControlMimeType))) {
        // Own-type data that is read still goes through the box checks; data that cannot be read
        // falls through to the text.
        if (const std::optional<RockerSet> texts = fromOwnType(data.data(QLatin1String(kControlMimeType))))
            return checked(*texts);
    }
    if (!data.hasText())
        return noControl();
    QString text = data.text();
    if (text.size() > kLargestPaste)
        return noControl();
    // Lines as any system ends them, the last line break (or a spreadsheet's) not one more line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // For example "a\tx\r\nb\r\n" becomes "a\tx\nb", two lines for Up and Middle.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting an empty text still gives one empty line, so an empty paste, a lone line break
    // included, is tested apart; a fourth line is refused.
    if (text.isEmpty() || lines.size() > qsizetype(kRockerPositions.size()))
        return noControl();
    RockerSet texts;
    std::array<bool, kRockerPositions.size()> named{};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        const PositionFields *position = &kRockerPositions[std::size_t(i)];
        // A line copied from Padrune names its position first.
        if (fields.size() == 3) {
            const auto byName = std::find_if(kRockerPositions.begin(), kRockerPositions.end(),
                                             [&fields](const PositionFields &p) { return p.name == fields.front(); });
            if (byName == kRockerPositions.end())
                return noControl();
            position = &*byName;
            fields.removeFirst();
        }
        const std::size_t at = std::size_t(position - kRockerPositions.data());
        // Refused when more than a code and a remark are left, or when the position was already
        // filled, as when the second line names Up after an unnamed first line went to Up.
        if (fields.size() > 2 || named[at])
            return noControl();
        named[at] = true;
        texts.*position->code = fields.at(0);
        // value(1) gives an empty remark for a line with no tab.
        texts.*position->remark = fields.value(1);
    }
    return checked(texts);
}

}  // namespace padrune
