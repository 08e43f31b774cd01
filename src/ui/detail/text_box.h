// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>

namespace padrune::ui {

// The text box of the forms layer: a QLineEdit that knows the captions a sighted user reads
// beside it, so that a screen reader hears which labels name it (Qt relates a label to one
// box alone, its buddy, and a caption here often serves a row or a column of boxes).
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget *parent);

    void setCaptions(const QList<QLabel *> &captions);
    QList<QLabel *> captions() const;

    // Where the character at the offset stands, in the box's coordinates.
    QRect characterRect(int offset) const;

private:
    QList<QPointer<QLabel>> captions_;
};

}  // namespace padrune::ui
