// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "char_filter_validator.h"

#include "beep.h"

#include <algorithm>

namespace padrune::ui {

namespace {

// The length of the line break (CR LF, LF or CR) that ends just before pos, 0 if none does.
qsizetype lineBreakBefore(const QString &text, qsizetype pos)
{
    if (pos <= 0 || pos > text.size())
        return 0;
    if (text.at(pos - 1) == QLatin1Char('\n'))
        return pos >= 2 && text.at(pos - 2) == QLatin1Char('\r') ? 2 : 1;
    return text.at(pos - 1) == QLatin1Char('\r') ? 1 : 0;
}

}  // namespace

CharFilterValidator::CharFilterValidator(Filter accept, QObject *parent)
    : QValidator(parent), accept_(std::move(accept))
{}

bool CharFilterValidator::accepts(QStringView text) const
{
    return std::all_of(text.begin(), text.end(), accept_);
}

QValidator::State CharFilterValidator::validate(QString &input, int &pos) const
{
    if (accepts(input))
        return Acceptable;
    // The box puts the cursor right after what was just pasted.
    if (const qsizetype length = lineBreakBefore(input, pos)) {
        const QString without = QString(input).remove(pos - length, length);
        if (accepts(without)) {
            input = without;
            pos -= int(length);
            return Acceptable;
        }
    }
    beep();
    return Invalid;
}

}  // namespace padrune::ui
