#pragma once

#include <QString>

namespace padrune::ui {

// Help commands understood by the help engine.
inline constexpr int kHelpQuit = 2;
inline constexpr int kHelpContents = 3;

// Stand-in for the platform's help engine: it is asked to open a help file at its contents
// or to let go of it, and owns whatever window it shows for that.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void request(const QString &helpFile, int command) = 0;
};

}  // namespace padrune::ui
