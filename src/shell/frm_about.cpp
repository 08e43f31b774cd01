#include "frm_about.h"

namespace padrune {

FrmAbout::FrmAbout(ui::Forms &forms)
    : ui::Form(forms, QStringLiteral("frmAbout"), QStringLiteral("Padrune"), 4260, 2595, ui::FrameButtons::None)
{
}

}  // namespace padrune
