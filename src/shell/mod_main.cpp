// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mod_main.h"

#include "buttons/load_control.h"
#include "format/adv_file.h"
#include "format/adv_reader.h"
#include "format/code_page.h"
#include "format/csv_game.h"
#include "format/line_shapes.h"
#include "games/game_file.h"
#include "overview/overview_window.h"
#include "platform/file_name.h"
#include "platform/handover.h"
#include "platform/read_file.h"
#include "platform/single_copy_guard.h"
#include "shell/card_commands.h"
#include "throttle/layouts.h"
#include "ui/common_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/help_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace padrune {

ui::QtDialogs programBoxes()
{
    ui::QtDialogs boxes(QString::fromLatin1(kApplicationTitle), adv::canEncode);
    boxes.setInputMaxLength(int(adv::shapes::maxLengthOf(&ProgrammingStore::GameName)));
    return boxes;
}

ModMain::ModMain(ui::Forms &forms, platform::SingleCopyGuard &guard, platform::UserSettings *settings,
                 const QString &recoveryFolder)
    : store(session.store()),
      frmIntro([this] {
          auto *frm = new FrmIntro(forms_, *this);
          frm->setCloseRequestHandler([this] { ExitProgram(); });
          return frm;
      }),
      frmThrottle([this] {
          auto *frm = new FrmThrottle(forms_, store, editorChange(Editor::Throttle));
          attachMenu(*frm, Editor::Throttle);
          watchForOverview(*frm);
          watchTyping(*frm);
          frm->setFileDropHandler([this](const QString &path) { openGame(Editor::Throttle, path); });
          return frm;
      }),
      frmWCS([this] {
          auto *frm = new FrmWCS(forms_, store, editorChange(Editor::Buttons));
          attachMenu(*frm, Editor::Buttons);
          watchForOverview(*frm);
          watchTyping(*frm);
          // Whatever was typed and not saved gives way to the stored values whenever the
          // editor comes back.
          connect(frm, &ui::Form::activated, this, &ModMain::LoadCurrentControl);
          frm->setFileDropHandler([this](const QString &path) { openGame(Editor::Buttons, path); });
          return frm;
      }),
      frmADV([this] { return new FrmADV(forms_); }),
      frmAbout([this] { return new FrmAbout(forms_); }),
      forms_(forms),
      guard_(guard),
      recentGames_(settings),
      settings_(settings)
{
    if (!recoveryFolder.isEmpty()) {
        recovery_ = std::make_unique<RecoveryFolder>(recoveryFolder);
        recovery_->onCannotKeep(
            this, [this](const QString &folder, const QString &reason) { tellCannotKeep(folder, reason); });
    }
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, &ModMain::keepForRecovery);
    // Typing that goes on is kept all the same, every so often.
    typingLimit_.setSingleShot(true);
    typingLimit_.setInterval(kTypingLimitMs);
    connect(&typingLimit_, &QTimer::timeout, this, &ModMain::keepForRecovery);
    connect(&session, &GameSession::typed, this, [this] {
        typingPause_.start();
        if (!typingLimit_.isActive())
            typingLimit_.start();
        // New typing: what Undo took out of the boxes is gone for Redo.
        undoneButtonTyping_.reset();
        undoneThrottleTyping_.reset();
    });
    // Everything that follows the game follows the session's one signal.
    connect(&session, &GameSession::changed, this, &ModMain::keepForRecovery);
    connect(&session, &GameSession::changed, this, &ModMain::storeChanged);
    connect(&session, &GameSession::changed, this, &ModMain::refreshOverview);
    connect(&session, &GameSession::changed, this, [this] {
        if (allControls_)
            allControls_->storeChanged();
    });
    connect(&session, &GameSession::typed, this, &ModMain::refreshOverview);
    // The Edit menu's entries say what they would do, and their keys work only when they would.
    connect(&session, &GameSession::changed, this, &ModMain::showEditMenus);
    connect(&session, &GameSession::typed, this, &ModMain::showEditMenus);
    connect(this, &ModMain::currentControlLoaded, this, &ModMain::showEditMenus);
    connect(this, &ModMain::currentControlLoaded, this, &ModMain::refreshOverview);
}

ModMain::~ModMain()
{
    // The windows and the recovery go before the session: nothing they follow may reach them.
    session.disconnect(this);
    delete overview_.data();
    delete allControls_.data();
}

void ModMain::attachMenu(ui::Form &form, Editor editor)
{
    QMenuBar *bar =
        buildEditorMenuBar(&form, editor, [this, editor](const MenuEntry &entry) { menuCommand(editor, entry); });
    padrune::showRecentGames(*bar, recentGames_.files());
    padrune::showRecoverableGames(*bar, keptGames_);
    // Another copy, or a crash of one, may have kept a game meanwhile. Read off the window's
    // thread: a slow or hung disk never holds the menu up, the list follows when it is read.
    if (auto *file = bar->findChild<QMenu *>(QStringLiteral("mnuFile"))) {
        connect(file, &QMenu::aboutToShow, this, [this] {
            if (recovery_)
                recovery_->listKeptGames(this, [this](const QList<KeptGame> &games) { showKeptGames(games); });
        });
    }
    if (auto *edit = bar->findChild<QMenu *>(QStringLiteral("mnuEdit")))
        connect(edit, &QMenu::aboutToShow, this, &ModMain::showEditMenus);
    // A new window's editor is not on screen yet: no control to copy.
    showEditMenu(*bar, {undoStepName(), redoStepName(), std::nullopt});
    form.setMenuBar(bar);
    form.setCloseRequestHandler([this] { ExitProgram(); });
}

void ModMain::menuCommand(Editor editor, const MenuEntry &entry)
{
    switch (entry.command) {
    case MenuCommand::Exit:
        ExitProgram();
        break;
    case MenuCommand::Open:
        open(editor);
        break;
    case MenuCommand::SaveGame:
        saveGame();
        break;
    case MenuCommand::SaveGameAs:
        saveGameAs();
        break;
    case MenuCommand::Create:
        createADVFile(store, forms_.dialogs(), frmADV);
        break;
    case MenuCommand::PrintCard:
        if (const QString folder = printCard(store, gameFile(), forms_.dialogs(),
                                             cardFolder_.isEmpty() ? QDir::currentPath() : cardFolder_);
            !folder.isEmpty())
            cardFolder_ = folder;
        break;
    case MenuCommand::PrintPreview:
        previewCard(store, gameFile(), forms_.dialogs());
        break;
    case MenuCommand::Overview:
        showOverview();
        break;
    case MenuCommand::CompareWith:
        compareWith();
        break;
    case MenuCommand::AllControls:
        showAllControls();
        break;
    case MenuCommand::ExportSpreadsheet:
        exportSpreadsheet();
        break;
    case MenuCommand::ExportCardPicture:
        if (const QString folder = exportCardPicture(store, gameFile(), forms_.dialogs(),
                                                     cardFolder_.isEmpty() ? QDir::currentPath() : cardFolder_);
            !folder.isEmpty())
            cardFolder_ = folder;
        break;
    case MenuCommand::ExportKneeboard:
        exportKneeboardPages();
        break;
    case MenuCommand::CopyCard:
        copyCard();
        break;
    case MenuCommand::ExportCard:
        if (const QString folder = exportCard(store, gameFile(), forms_.dialogs(),
                                              cardFolder_.isEmpty() ? QDir::currentPath() : cardFolder_);
            !folder.isEmpty())
            cardFolder_ = folder;
        break;
    case MenuCommand::RecentGame:
        openRecentGame(editor, entry.recentGame);
        break;
    case MenuCommand::RecoverGame:
        recoverGame(editor, entry.recentGame);
        break;
    case MenuCommand::SelectControl:
        if (entry.control)  // every selection entry has one
            SelectControl(editor, *entry.control, entryPrefix(entry, editor));
        break;
    case MenuCommand::WCSThrottle:
        // Greyed on the throttle editor, where it never acts.
        if (editor == Editor::Buttons)
            mnuWCSThrottle_Click();
        break;
    case MenuCommand::New:
        mnuNew_Click(editor);
        break;
    case MenuCommand::Contents:
        ShowHelpContents();
        break;
    case MenuCommand::About:
        frmAbout->showModal();
        break;
    case MenuCommand::Undo:
        undo();
        break;
    case MenuCommand::Redo:
        redo();
        break;
    case MenuCommand::CopyControl:
        copyControl();
        break;
    case MenuCommand::PasteControl:
        pasteControl();
        break;
    case MenuCommand::SwapWith:
        if (entry.control)  // every swap entry has one
            swapControlWith(*entry.control);
        break;
    case MenuCommand::ClearControl:
        clearControl();
        break;
    case MenuCommand::Separator:
    case MenuCommand::RecentGamesLine:
    case MenuCommand::RecoverMenu:
    case MenuCommand::SwapMenu:
        break;
    }
}

bool ModMain::start(const QString &fileToOpen)
{
    return start(platform::fileNameBytes(fileToOpen));
}

bool ModMain::start(const QByteArray &fileToOpen)
{
    fileToOpen_ = fileToOpen;
    frmIntro.get();
    if (ended_)
        return false;
    listenForHandovers();
    showKeptGames();
    if (!fileToOpen.isEmpty())
        openedAtStart_ = openFile(fileToOpen);
    frmIntro->showModeless();
    return true;
}

bool ModMain::openFile(const QString &path)
{
    return openFile(platform::fileNameBytes(path));
}

namespace {

// Asks whether a file that looks saved in UTF-8 is to be read so.
QString utf8Question(const QString &fileName, const adv::Utf8Sign &sign)
{
    const QString where = sign.asUtf8 == QChar(QChar::ByteOrderMark)
                              ? QStringLiteral("it begins with the mark that editors put before UTF-8 text")
                              : QStringLiteral("line %1, column %2 reads \"%3\" in UTF-8, \"%4\" in %5")
                                    .arg(sign.line)
                                    .arg(sign.column)
                                    .arg(sign.asUtf8, sign.asCodePage, QLatin1String(adv::kCodePageName));
    return QStringLiteral(
               "The file %1 looks saved in UTF-8, where programming files are in the Windows code page "
               "%2: %3.\r\nRead it as UTF-8?")
        .arg(fileName, QLatin1String(adv::kCodePageName), where);
}

}  // namespace

bool ModMain::openFile(const QByteArray &path)
{
    const adv::LoadedFile file = adv::loadADVFile(path);
    const std::optional<adv::AdvRead> read = readGameFile(file);
    if (!read)
        return false;
    // Taken whole before the working folder moves, which a relative path depends on.
    const QByteArray absolute = platform::absoluteFileName(path);
    // The folder of the file really read, also when it was named through a link or as
    // /dev/fd/N; a file without one has no place for REGISTER.ADV beside it.
    QString why;
    if (file.folder.isEmpty())
        why = QStringLiteral("It lies in no folder any more, so REGISTER.ADV cannot be written beside it.");
    else if (!platform::changeWorkingFolder(file.folder, &why))
        why = QStringLiteral("Its folder %1 cannot be made the working folder, where REGISTER.ADV is written (%2).")
                  .arg(QDir::toNativeSeparators(platform::fileNameText(file.folder)), why);
    if (!why.isEmpty()) {
        forms_.dialogs().messageBox(QStringLiteral("The file %1 could not be opened!\r\n%2").arg(file.fileName, why),
                                    ui::MessageIcon::Critical);
        return false;
    }
    letGoOfProgramming();
    // A spreadsheet is no game file: Save Game asks where the game goes, rather than writing a
    // programming file over the spreadsheet.
    const bool spreadsheet = adv::looksLikeCSV(file.bytes);
    session.replace(tr("Open %1").arg(QFileInfo(platform::fileNameText(absolute)).fileName()), read->store,
                    spreadsheet ? QByteArray() : absolute, !spreadsheet);
    if (spreadsheet) {
        // Among the recent games all the same, to be opened again.
        recentGames_.add(absolute);
        showRecentGames();
    } else {
        noteGameFile(absolute);
    }
    return true;
}

std::optional<adv::AdvRead> ModMain::readGameFile(const adv::LoadedFile &file)
{
    if (!file.ok) {
        forms_.dialogs().messageBox(file.message(), ui::MessageIcon::Critical);
        return std::nullopt;
    }
    // A game exported as a spreadsheet comes back as it went, in UTF-8.
    if (adv::looksLikeCSV(file.bytes)) {
        const adv::CsvRead csv = adv::readCSV(file.bytes, file.fileName);
        if (!csv.ok) {
            forms_.dialogs().messageBox(csv.message(), ui::MessageIcon::Critical);
            return std::nullopt;
        }
        adv::AdvRead read;
        read.ok = true;
        read.store = csv.store;
        read.fileName = file.fileName;
        return read;
    }
    // Read in the code page, such a file would show "CafÃ©" for "Café" without a word.
    adv::TextEncoding encoding = adv::TextEncoding::CodePage;
    if (const std::optional<adv::Utf8Sign> sign = adv::utf8Sign(file.bytes)) {
        if (forms_.dialogs().questionBox(utf8Question(file.fileName, *sign)))
            encoding = adv::TextEncoding::Utf8;
    }
    adv::AdvRead read = adv::readADV(file.bytes, file.fileName, encoding);
    if (!read.ok) {
        forms_.dialogs().messageBox(read.message(), ui::MessageIcon::Critical);
        return std::nullopt;
    }
    return read;
}

void ModMain::Continue()
{
    // A game from a file keeps its type and offers its name; Cancel keeps that name.
    ProgrammingStore game = store;
    if (!openedAtStart_)
        game.GameType = GameType::Type1;
    frmIntro->hideForm();
    game.GameName = askGameName(openedAtStart_ ? store.GameName : QString());
    // The game begins here: nothing before it to take back. A name other than the file's is in
    // no file.
    const bool filed = openedAtStart_ && game == store;
    session.setCurrentControl(kThrottleKey.toString());
    session.begin(game, filed);
    if (openedAtStart_)
        showOpenedThrottleSettings();
    frmThrottle->showModeless();
}

QString ModMain::askGameName(const QString &offered)
{
    // Cancel gives the name offered, without a file the empty name; either way the program
    // goes on.
    return forms_.dialogs().inputBox(QString::fromLatin1(kGameNamePrompt), QString::fromLatin1(kInputBoxTitle),
                                     offered);
}

void ModMain::showOpenedThrottleSettings()
{
    session.setCurrentControl(kThrottleKey.toString());
    LoadCurrentControl();
    FrmThrottle &t = frmThrottle.get();
    // The boxes of the other types too, so that nothing of an earlier game shows when the user
    // switches the type.
    ui::fillBox(t.txtThrottleSteps, store.ThrottleSteps);
    ui::fillBox(t.txtABSteps, store.ABSteps);
    ui::fillBox(t.txtIncThrottle, store.IncThrottle);
    ui::fillBox(t.txtDecThrottle, store.DecThrottle);
    ui::fillBox(t.txtIncAB, store.IncAB);
    ui::fillBox(t.txtDecAB, store.DecAB);
    ui::fillBox(t.txtABEntry, store.ABEntry);
    ui::fillBox(t.txtABExit, store.ABExit);
    ui::fillBox(t.txtThrottleSequence, store.ThrottleSequence);
    // The one place where the program chooses a game type's button: the type came from the file.
    QRadioButton *chosen = store.GameType == GameType::Type1   ? t.optType1
                           : store.GameType == GameType::Type2 ? t.optType2
                                                               : t.optType0;
    chosen->setChecked(true);
}

void ModMain::openGame(Editor on, const QString &path)
{
    openGame(on, platform::fileNameBytes(path));
}

bool ModMain::mayReplaceWith(const QByteArray &path)
{
    const QString question = QStringLiteral("Replace the programming of %1 with %2?")
                                 .arg(store.GameName, QFileInfo(platform::fileNameText(path)).fileName());
    return !holdsProgramming(store) || forms_.dialogs().questionBox(question);
}

void ModMain::openGame(Editor on, const QByteArray &path)
{
    if (!mayReplaceWith(path))
        return;
    if (!openFile(path))
        return;
    if (on == Editor::Buttons)
        frmWCS->hideForm();
    else
        frmThrottle->hideForm();
    showOpenedThrottleSettings();
    frmThrottle->showModeless();
}

void ModMain::open(Editor from)
{
    const QString path = forms_.dialogs().openFileName(QStringLiteral("Open"), fileDialogFolder(),
                                                       QString::fromLatin1(kOpenFileFilters));
    if (!path.isEmpty())
        openGame(from, path);
}

void ModMain::saveGame()
{
    const QByteArray file = session.fileName();
    if (file.isEmpty())
        saveGameAs();
    else if (writeGameFile(store, forms_.dialogs(), file))
        noteGameFile(file);
}

void ModMain::saveGameAs()
{
    const QString path = writeGameFileAs(store, forms_.dialogs(), fileDialogFolder());
    if (!path.isEmpty())
        noteGameFile(platform::fileNameBytes(path));
}

void ModMain::openRecentGame(Editor from, int number)
{
    const QByteArray path = recentGames_.fileNames().value(number - 1);
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(platform::fileNameText(path));
    // Only a file that is surely not there leaves the list (a link that leads nowhere any more
    // has gone too); one in a folder the user may not enter stays, with the reason.
    const platform::FileLookup lookup = platform::lookUpFile(path);
    if (lookup.outcome == platform::FileLookup::Outcome::Gone) {
        recentGames_.remove(path);
        showRecentGames();
        forms_.dialogs().messageBox(QStringLiteral("The file %1 could not be opened!\r\nIt no longer exists, and has "
                                                   "been removed from the list of recent games.")
                                        .arg(shown),
                                    ui::MessageIcon::Critical);
        return;
    }
    if (lookup.outcome == platform::FileLookup::Outcome::NotKnown) {
        forms_.dialogs().messageBox(QStringLiteral("The file %1 could not be opened!\r\n%2").arg(shown, lookup.reason),
                                    ui::MessageIcon::Critical);
        return;
    }
    openGame(from, path);
}

QString ModMain::fileDialogFolder() const
{
    const QString last = recentGames_.lastFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath();
}

void ModMain::noteGameFile(const QByteArray &path)
{
    // The file holds the game as it is now: recovery follows through the session.
    session.setFile(platform::absoluteFileName(path));
    recentGames_.add(session.fileName());
    showRecentGames();
}

void ModMain::showRecentGames()
{
    for (ui::Form *editor :
         {static_cast<ui::Form *>(frmThrottle.ifLoaded()), static_cast<ui::Form *>(frmWCS.ifLoaded())}) {
        QMenuBar *bar = editor ? editor->findChild<QMenuBar *>() : nullptr;
        if (bar)
            padrune::showRecentGames(*bar, recentGames_.files());
    }
}

void ModMain::mnuNew_Click(Editor from)
{
    // What the last game holds that is in no file stays, for recovery.
    letGoOfProgramming();
    // A new game, one step with the name asked for below: Save Game must not write it over the
    // file of the last one.
    ProgrammingStore emptied = store;
    emptied.ClearAll();
    session.replace(tr("New"), emptied, QByteArray());
    LoadCurrentControl();
    ShowAllThrottleFields();
    if (from == Editor::Buttons)
        frmWCS->hideForm();
    else
        frmThrottle->hideForm();
    const QString name = askGameName();
    session.amendLastStep([&name](ProgrammingStore &game) { game.GameName = name; });
    frmThrottle->showModeless();
}

void ModMain::LayoutType0()
{
    session.change(tr("Game Type 0"),
                   [this](ProgrammingStore &game) { padrune::LayoutType0(game, frmThrottle.get()); });
}

void ModMain::LayoutType1()
{
    session.change(tr("Game Type 1"),
                   [this](ProgrammingStore &game) { padrune::LayoutType1(game, frmThrottle.get()); });
}

void ModMain::LayoutType2()
{
    session.change(tr("Game Type 2"),
                   [this](ProgrammingStore &game) { padrune::LayoutType2(game, frmThrottle.get()); });
}

void ModMain::ShowAllThrottleFields()
{
    // Changes no game type.
    ProgrammingStore game = store;
    padrune::ShowAllThrottleFields(game, frmThrottle.get());
}

void ModMain::LoadCurrentControl()
{
    // Keys are compared whole and exactly; as they all differ, the order of the comparisons
    // does not matter.
    const KeyTarget current = controlOfKey(store.CurrentControl);
    // The boxes show the store now: what was typed there is gone.
    if (const ControlId *control = std::get_if<ControlId>(&current)) {
        loadButtonControl(store, frmWCS.get(), *control);
        session.reportButtonTyping(std::nullopt);
    } else if (std::holds_alternative<ThrottleControl>(current)) {
        // A type never chosen is laid out, and so stored, as type 0.
        session.change(tr("Game Type 0"),
                       [this](ProgrammingStore &game) { loadThrottleEditor(game, frmThrottle.get()); });
        session.reportThrottleTyping(std::nullopt);
    } else {
        return;
    }
    Q_EMIT currentControlLoaded();
}

void ModMain::SelectControl(Editor from, ControlId control, QStringView captionPrefix)
{
    session.setCurrentControl(controlInfo(control).key.toString());
    LoadCurrentControl();
    if (from == Editor::Throttle) {
        frmThrottle->hideForm();
        frmWCS->showModeless();  // an activation: loads the control once more
    }
    buttonCaptionPrefix_ = captionPrefix.toString();
    frmWCS->lblCaption->setText(buttonCaptionPrefix_ + store.GameName);
}

void ModMain::mnuWCSThrottle_Click()
{
    session.setCurrentControl(kThrottleKey.toString());
    frmWCS->hideForm();
    LoadCurrentControl();
    // A recovered game's throttle typing, which the user has not seen in this run, is not given
    // up to the stored values.
    if (const std::optional<UnsavedThrottleTyping> typed = std::exchange(recoveredThrottleTyping_, std::nullopt)) {
        frmThrottle->showBoxTexts(*typed);
        session.reportThrottleTyping(typed);
    }
    frmThrottle->showModeless();
}

void ModMain::helpRequest(int command)
{
    // Whichever editor asked, it goes through the one control on the throttle editor; touching
    // it creates that window, hidden, when ending from the intro window. What the help engine
    // makes of it is its own affair.
    ui::CommonDialog &dialog = *frmThrottle->CMDialog1;
    dialog.setHelpFile(QStringLiteral("PADRUNE.HLP"));
    dialog.setHelpCommand(command);
    dialog.showHelp();
}

void ModMain::ShowHelpContents()
{
    helpRequest(ui::kHelpContents);
}

void ModMain::QuitHelp()
{
    helpRequest(ui::kHelpQuit);
}

void ModMain::ExitProgram()
{
    // Unloading windows below raises no close requests, but a session end may close several
    // windows at once; the sequence runs once.
    if (exiting_)
        return;
    exiting_ = true;
    // The last typing too stays, for recovery.
    keepForRecovery();
    QuitHelp();
    if (overview_) {
        overview_->keepPlace();
        overview_->hide();
        overview_->deleteLater();
    }
    if (allControls_) {
        // Closed, it keeps its size and place.
        allControls_->close();
        allControls_->deleteLater();
    }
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
