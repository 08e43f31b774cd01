#pragma once

#include "ui/help_engine.h"

#include <QPointer>
#include <QWidget>

namespace padrune {

// The program's help engine: it owns the window that shows a help file, and closes it when
// the program lets go of the file.
class HelpWindowEngine : public ui::HelpEngine {
public:
    HelpWindowEngine() = default;
    ~HelpWindowEngine() override;

    void request(const QString &helpFile, int command) override;

    // The open help window, if any.
    QWidget *window() const { return window_; }

protected:
    void setWindow(QWidget *window) { window_ = window; }

private:
    QPointer<QWidget> window_;
};

}  // namespace padrune
