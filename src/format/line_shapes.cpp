// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_shapes.h"

namespace padrune::adv::shapes {

namespace {

// Blanks after the text up to the column, so that the next character stands in it.
QString filledTo(QString text, qsizetype column)
{
    if (text.size() < column - 1)
        text.append(QString(column - 1 - text.size(), kBlank));
    return text;
}

struct Openings {
    std::array<QString, kControlCount> shortLabel;  // by control
    std::array<QString, kControlCount> longLabel;
    QString remark;
    std::array<QString, kLongForm.size()> mark;  // by row of the long form
};

const Openings &openings()
{
    static const Openings o = [] {
        Openings made;
        for (const BlockLabels &labels : kBlockLabels) {
            made.shortLabel[indexOf(labels.control)] = filledTo(labels.shortLabel.toString(), kValueColumn);
            made.longLabel[indexOf(labels.control)] = filledTo(labels.longLabel.toString(), kValueColumn);
        }
        made.remark = filledTo(kRemark.toString(), kValueColumn);
        for (std::size_t row = 0; row < kLongForm.size(); ++row) {
            if (kLongForm[row].opening == Opening::Mark)
                made.mark[row] = filledTo(filledTo({}, kMarkColumn).append(kLongForm[row].mark), kValueColumn);
        }
        return made;
    }();
    return o;
}

}  // namespace

const GameLine &gameLineOf(GameType type)
{
    for (const GameLine &line : kGameLines) {
        if (line.type == type)
            return line;
    }
    return kGameLines.front();  // type 0
}

const QString &openingOf(const BlockLine &line, ControlId control, WrittenForm form)
{
    const Openings &o = openings();
    switch (line.opening) {
    case Opening::Label:
        return form == WrittenForm::Short ? o.shortLabel[indexOf(control)] : o.longLabel[indexOf(control)];
    case Opening::Remark:
        return o.remark;
    case Opening::Mark:
        break;
    }
    for (std::size_t row = 0; row < kLongForm.size(); ++row) {
        if (kLongForm[row].opening == Opening::Mark && kLongForm[row].mark == line.mark)
            return o.mark[row];
    }
    Q_UNREACHABLE();  // marks stand in the long form only
    return o.remark;
}

}  // namespace padrune::adv::shapes
