#pragma once

#include "ui/form.h"

namespace padrune {

struct ProgrammingStore;

// The button editor: the codes and remarks of one control for the three rocker positions.
class FrmWCS : public ui::Form {
    Q_OBJECT
public:
    FrmWCS(ui::Forms &forms, ProgrammingStore &store);

private:
    ProgrammingStore &store_;
};

}  // namespace padrune
