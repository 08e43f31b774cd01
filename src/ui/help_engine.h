// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::ui {

// Help commands understood by the help engine.
inline constexpr int kHelpContext = 1;   // open the help file at a topic
inline constexpr int kHelpQuit = 2;      // the program no longer needs the file: close its window
inline constexpr int kHelpContents = 3;  // open the help file at its contents

// Stand-in for the platform's help engine: it is asked to open a help file at its contents
// or at a topic, or to let go of it, and owns whatever window it shows for that.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void request(const QString &helpFile, int command, const QString &topic = QString()) = 0;
};

}  // namespace padrune::ui
