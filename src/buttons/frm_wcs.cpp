#include "frm_wcs.h"

#include "ui/controls.h"

namespace padrune {

FrmWCS::FrmWCS(ui::Forms &forms, ProgrammingStore &store)
    : ui::Form(forms, QStringLiteral("frmWCS"), QStringLiteral("Padrune for Windows 95"), 7770, 5670),
      store_(store)
{
    setFont(ui::makeFont({ui::Face::MsSansSerif, 8.25, true}));
}

}  // namespace padrune
