#include "help_window_engine.h"

namespace padrune {

HelpWindowEngine::~HelpWindowEngine()
{
    delete window_.data();
}

void HelpWindowEngine::request(const QString &, int command)
{
    if (command == ui::kHelpQuit && window_) {
        window_->close();
        window_->deleteLater();
        window_ = nullptr;
    }
}

}  // namespace padrune
