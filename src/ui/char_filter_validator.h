// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

#include <functional>

namespace padrune::ui {

// Refuses any input that holds a character the filter does not accept, so that a box can
// only ever hold text that the program can write out; a refusal beeps. One line break right
// where the input ends (the end of a paste) is dropped instead: copying a line takes its line
// break along.
class CharFilterValidator : public QValidator {
    Q_OBJECT
public:
    using Filter = std::function<bool(QChar)>;

    CharFilterValidator(Filter accept, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    bool accepts(QStringView text) const;

    Filter accept_;
};

}  // namespace padrune::ui
