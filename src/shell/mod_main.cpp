#include "mod_main.h"

#include "shell/single_copy_guard.h"
#include "throttle/layouts.h"
#include "ui/common_dialog.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/help_engine.h"

namespace padrune {

ModMain::ModMain(ui::Forms &forms, SingleCopyGuard &guard)
    : frmIntro([this] {
          auto *frm = new FrmIntro(forms_, *this);
          frm->setCloseRequestHandler([this] { ExitProgram(); });
          return frm;
      }),
      frmThrottle([this] {
          auto *frm = new FrmThrottle(forms_, store);
          attachMenu(*frm, Editor::Throttle);
          return frm;
      }),
      frmWCS([this] {
          auto *frm = new FrmWCS(forms_, store);
          attachMenu(*frm, Editor::Buttons);
          return frm;
      }),
      frmADV([this] { return new FrmADV(forms_); }),
      frmAbout([this] { return new FrmAbout(forms_); }),
      forms_(forms),
      guard_(guard)
{
}

ModMain::~ModMain() = default;

void ModMain::attachMenu(ui::Form &form, Editor editor)
{
    form.setMenuBar(buildEditorMenuBar(&form, editor, [this, editor](const MenuEntry &entry) {
        menuCommand(editor, entry);
    }));
    form.setCloseRequestHandler([this] { ExitProgram(); });
}

void ModMain::menuCommand(Editor, const MenuEntry &entry)
{
    switch (entry.command) {
    case MenuCommand::Exit:
        ExitProgram();
        break;
    case MenuCommand::Create:
        createADVFile(store, forms_.dialogs(), frmADV);
        break;
    case MenuCommand::New:
    case MenuCommand::SelectControl:
    case MenuCommand::WCSThrottle:
    case MenuCommand::Contents:
    case MenuCommand::About:
    case MenuCommand::Separator:
        break;
    }
}

bool ModMain::start()
{
    frmIntro.get();
    if (ended_)
        return false;
    frmIntro->showModeless();
    return true;
}

void ModMain::Continue()
{
    store.GameType = kGameType1.toString();
    frmIntro->hideForm();
    store.GameName = forms_.dialogs().inputBox(QString::fromLatin1(kGameNamePrompt),
                                               QString::fromLatin1(kInputBoxTitle));
    store.CurrentControl = kThrottleKey.toString();
    frmThrottle->showModeless();
}

void ModMain::LayoutType0()
{
    padrune::LayoutType0(store, frmThrottle.get());
}

void ModMain::LayoutType1()
{
    padrune::LayoutType1(store, frmThrottle.get());
}

void ModMain::LayoutType2()
{
    padrune::LayoutType2(store, frmThrottle.get());
}

void ModMain::ShowAllThrottleFields()
{
    padrune::ShowAllThrottleFields(store, frmThrottle.get());
}

void ModMain::QuitHelp()
{
    // Touching the dialog control creates the throttle editor, hidden, when ending from the
    // intro window.
    ui::CommonDialog &dialog = *frmThrottle->CMDialog1;
    dialog.setHelpFile(QStringLiteral("PADRUNE.HLP"));
    dialog.setHelpCommand(ui::kHelpQuit);
    dialog.showHelp();
}

void ModMain::ExitProgram()
{
    // Unloading windows below raises no close requests, but a session end may close several
    // windows at once; the sequence runs once.
    if (exiting_)
        return;
    exiting_ = true;
    QuitHelp();
    frmAbout.unload();
    frmADV.unload();
    frmIntro.unload();
    frmThrottle.unload();
    frmWCS.unload();
    ended_ = true;
    Q_EMIT programEnded();
}

void ModMain::endAtOnce()
{
    ended_ = true;
    Q_EMIT programEnded();
}

}  // namespace padrune
