#pragma once

#include "ui/form.h"

namespace padrune {

// The About window, shown modally from the editors' Help menu.
class FrmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAbout(ui::Forms &forms);
};

}  // namespace padrune
