// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/help_engine.h"

#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace padrune {

// The program's help engine: it shows the user's manual, a Markdown document built into the
// program, in a window of its own, and closes that window when the program lets go of it.
class HelpWindowEngine : public ui::HelpEngine {
public:
    // fileName: the help file the manual answers to, in any letter case. manual: its resource.
    explicit HelpWindowEngine(QString fileName = QStringLiteral("padrune.hlp"),
                              QString manual = QStringLiteral("qrc:/padrune/manual.md"));
    ~HelpWindowEngine() override;
    HelpWindowEngine(const HelpWindowEngine &) = delete;
    HelpWindowEngine &operator=(const HelpWindowEngine &) = delete;

    void request(const QString &helpFile, int command, const QString &topic = QString()) override;

    // The open help window, if any.
    QTextBrowser *window() const { return window_; }

private:
    void open(const QString &helpFile, const QString &topic);

    QString fileName_;
    QString manual_;
    QPointer<QTextBrowser> window_;
};

}  // namespace padrune
