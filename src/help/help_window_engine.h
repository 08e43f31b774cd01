// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "help/help_pages.h"
#include "ui/help_engine.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace padrune {

// The program's help engine: it shows the user's manual, a Markdown document built into the
// program, one topic at a time in a window of its own, as a help file is shown, and closes
// that window when the program lets go of it.
class HelpWindowEngine : public ui::HelpEngine {
public:
    // fileName: the help file the manual answers to, in any letter case. manual: its resource.
    explicit HelpWindowEngine(QString fileName = QStringLiteral("padrune.hlp"),
                              QString manual = QStringLiteral("qrc:/padrune/manual.md"));
    ~HelpWindowEngine() override;
    HelpWindowEngine(const HelpWindowEngine &) = delete;
    HelpWindowEngine &operator=(const HelpWindowEngine &) = delete;

    void request(const QString &helpFile, int command, const QString &topic = QString()) override;

    // The open help window, if any, and the view of its pages. The page shown is the view's
    // source: the manual's address with the page's topic as its query.
    QWidget *window() const;
    QTextBrowser *browser() const;

private:
    void open(const QString &helpFile, const QString &topic);
    const HelpPages &pages();

    QString fileName_;
    QUrl manual_;
    HelpPages pages_;
    bool pagesRead_ = false;
    QPointer<QWidget> window_;
};

}  // namespace padrune
