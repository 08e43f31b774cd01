// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's commands as a user meets them: from the command to the window it shows,
// painted. The real windows and the real message and input boxes run on the offscreen
// platform; every box is answered as soon as it is shown. Each case times one command, with
// its set-up and tidying outside the measured span.

#include "format/adv_file.h"
#include "format/code_page.h"
#include "full_store.h"
#include "help/help_window_engine.h"
#include "overview/overview_window.h"
#include "platform/single_copy_guard.h"
#include "shell/mod_main.h"
#include "table/all_controls_window.h"
#include "table/game_table.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace padrune;
using Clock = std::chrono::steady_clock;

// What a case does with the print preview once it is shown; none: close it.
std::function<void(QDialog &)> previewShown;

// Answers every message box with OK, every question with Yes and every input box with the game
// name, at once: the answer is queued while the box is being shown, so the box is built and
// shown for real. The print preview and a file dialog go to the case that shows them.
class BoxAnswerer : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(watched)) {
            QMetaObject::invokeMethod(
                preview,
                [preview] {
                    if (previewShown)
                        previewShown(*preview);
                    else
                        preview->reject();
                },
                Qt::QueuedConnection);
            return false;
        }
        if (auto *input = qobject_cast<QInputDialog *>(watched)) {
            input->setTextValue(QStringLiteral("Demo"));
            QMetaObject::invokeMethod(input, &QDialog::accept, Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        } else if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog && onFileDialog) {
            QMetaObject::invokeMethod(
                dialog, [this, dialog] { onFileDialog(*dialog); }, Qt::QueuedConnection);
        }
        return false;
    }

    std::function<void(QFileDialog &)> onFileDialog;
};

BoxAnswerer *answerer = nullptr;

// Lets the window system catch up, then paints the window as the screen would show it, into a
// picture of its size kept from one call to the next: a new picture each time (as grab() makes)
// would add the measuring's own cost, fresh memory touched page by page, to every command.
void paint(QWidget &window)
{
    QCoreApplication::processEvents();
    static std::map<std::pair<int, int>, QImage> pictures;
    const qreal ratio = window.devicePixelRatioF();
    const QSize size = window.size() * ratio;
    QImage &picture = pictures[{size.width(), size.height()}];
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
    }
    picture.fill(Qt::transparent);
    window.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One run of the program in a folder of its own, with the real boxes and the real help.
struct Program {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ui::QtDialogs dialogs = programBoxes();
    HelpWindowEngine help;
    ui::Forms forms{dialogs, help};
    platform::SingleCopyGuard guard{dir.filePath(QStringLiteral("padrune.lock"))};
    std::unique_ptr<ModMain> mod;

    Program()
    {
        dialogs.showOver(forms);
        QDir::setCurrent(dir.path());
        // What is in no file is kept for recovery, as the program keeps it.
        mod = std::make_unique<ModMain>(forms, guard, nullptr, dir.filePath(QStringLiteral("data/recovery")));
    }
    ~Program()
    {
        mod->ExitProgram();
        mod.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QDir::setCurrent(previousDir);
    }

    void startAndContinue()
    {
        mod->start();
        mod->frmIntro->cmdContinue_Click();
    }
    void choose(ui::Form &editor, const char *entry)
    {
        editor.findChild<QAction *>(QString::fromLatin1(entry))->trigger();
    }
    void programEverything()
    {
        mod->session.change(QStringLiteral("Program"), [](ProgrammingStore &game) { bench::programFully(game); });
    }

    // A fully programmed game saved in a file of its own and opened from there, as a player
    // comes back to one.
    void openProgrammedGame()
    {
        startAndContinue();
        programEverything();
        const QString file = dir.filePath(QStringLiteral("Falcon.adv"));
        WriteADVFile(mod->store, file);
        mod->openGame(Editor::Throttle, file);
    }
};

void startToIntro(benchmark::State &state)
{
    for (auto _ : state) {
        Program p;
        const auto start = Clock::now();
        p.mod->start();
        paint(*p.mod->frmIntro.ifLoaded());
        state.SetIterationTime(secondsSince(start));
    }
}

void continueToThrottleEditor(benchmark::State &state)
{
    for (auto _ : state) {
        Program p;
        p.mod->start();
        paint(*p.mod->frmIntro.ifLoaded());
        const auto start = Clock::now();
        p.mod->frmIntro->cmdContinue_Click();
        paint(p.mod->frmThrottle.get());
        state.SetIterationTime(secondsSince(start));
    }
}

void chooseFromThrottleEditor(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");  // both editors exist from here on
    p.choose(p.mod->frmWCS.get(), "mnuWCSThrottle");
    paint(p.mod->frmThrottle.get());
    for (auto _ : state) {
        const auto start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuHatUp");
        paint(p.mod->frmWCS.get());
        state.SetIterationTime(secondsSince(start));
        p.choose(p.mod->frmWCS.get(), "mnuWCSThrottle");
        paint(p.mod->frmThrottle.get());
    }
}

void chooseFromButtonEditor(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    paint(p.mod->frmWCS.get());
    bool wcs = false;
    for (auto _ : state) {
        // Switch group each time, so the whole summary is refilled and renamed.
        const auto start = Clock::now();
        p.choose(p.mod->frmWCS.get(), wcs ? "mnuButton2" : "mnuHatRight");
        paint(p.mod->frmWCS.get());
        state.SetIterationTime(secondsSince(start));
        wcs = !wcs;
    }
}

// Save of a control with all three codes typed, or with Up alone (both notices).
void saveControl(benchmark::State &state, bool withNotices)
{
    Program p;
    p.startAndContinue();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    FrmWCS &frm = p.mod->frmWCS.get();
    paint(frm);
    for (auto _ : state) {
        frm.txtUp->setText(QStringLiteral("a"));
        frm.txtUpRemark->setText(QStringLiteral("Gear"));
        frm.txtMid->setText(withNotices ? QString() : QStringLiteral("b"));
        frm.txtDown->setText(withNotices ? QString() : QStringLiteral("c"));
        paint(frm);
        const auto start = Clock::now();
        frm.cmdSave->click();
        paint(frm);
        state.SetIterationTime(secondsSince(start));
    }
}

// Save of a control whose code changes each time, so that every Save also writes the game kept
// for recovery anew (whole, flushed to disk), as a player's every Save does. The command
// returns once the text is made; untilOnDisk times on until the folder's writer has put it on
// disk, as a crash right after the Save would find it.
void saveControlKeptForRecovery(benchmark::State &state, bool untilOnDisk)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    FrmWCS &frm = p.mod->frmWCS.get();
    paint(frm);
    int round = 0;
    for (auto _ : state) {
        const QString code = QString::number(++round);
        for (QLineEdit *box : {frm.txtUp, frm.txtMid, frm.txtDown})
            box->setText(code);
        paint(frm);
        const auto start = Clock::now();
        frm.cmdSave->click();
        paint(frm);
        if (untilOnDisk)
            p.mod->recovery()->finishWrites();
        state.SetIterationTime(secondsSince(start));
        p.mod->recovery()->finishWrites();
    }
    if (p.mod->recovery()->currentFile().isEmpty())
        state.SkipWithError("nothing was kept for recovery");
}

void createToViewer(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    paint(p.mod->frmThrottle.get());
    Clock::time_point start;
    p.forms.setModalHook([&](ui::Form &viewer) {
        paint(viewer);
        state.SetIterationTime(secondsSince(start));
        viewer.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    for (auto _ : state) {
        start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuCreate");
    }
}

void viewerReturn(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    paint(p.mod->frmWCS.get());
    Clock::time_point start;
    p.forms.setModalHook([&](ui::Form &viewer) {
        paint(viewer);
        start = Clock::now();
        viewer.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    for (auto _ : state) {
        // Back on the button editor, which reloads its control as it becomes active again.
        p.choose(p.mod->frmWCS.get(), "mnuCreate");
        paint(p.mod->frmWCS.get());
        state.SetIterationTime(secondsSince(start));
    }
}

void fileNew(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    for (auto _ : state) {
        paint(p.mod->frmThrottle.get());
        const auto start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuNew");
        paint(p.mod->frmThrottle.get());
        state.SetIterationTime(secondsSince(start));
    }
}

void aboutOpen(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    paint(p.mod->frmThrottle.get());
    Clock::time_point start;
    p.forms.setModalHook([&](ui::Form &about) {
        paint(about);
        state.SetIterationTime(secondsSince(start));
        about.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    for (auto _ : state) {
        start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuAbout");
    }
}

void aboutOK(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    paint(p.mod->frmWCS.get());
    Clock::time_point start;
    p.forms.setModalHook([&](ui::Form &about) {
        paint(about);
        start = Clock::now();
        about.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    for (auto _ : state) {
        p.choose(p.mod->frmWCS.get(), "mnuAbout");
        paint(p.mod->frmWCS.get());
        state.SetIterationTime(secondsSince(start));
    }
}

void helpContents(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    paint(p.mod->frmThrottle.get());
    for (auto _ : state) {
        const auto start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuContents");
        paint(*p.help.window());
        state.SetIterationTime(secondsSince(start));
        p.help.window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// From the command to the preview window shown, the card drawn in it.
void printPreview(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    paint(p.mod->frmWCS.get());
    Clock::time_point start;
    previewShown = [&](QDialog &preview) {
        paint(preview);
        state.SetIterationTime(secondsSince(start));
        preview.reject();
    };
    for (auto _ : state) {
        start = Clock::now();
        p.choose(p.mod->frmWCS.get(), "mnuPrintPreview");
    }
    previewShown = nullptr;
}

// Ctrl+O to Qt's own file dialog shown, the folder of the last game listed in it.
void openDialog(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    // A folder of games, as a player keeps one.
    for (int i = 0; i < 20; ++i)
        WriteADVFile(p.mod->store, p.dir.filePath(QStringLiteral("Game %1.adv").arg(i)));
    paint(p.mod->frmThrottle.get());
    Clock::time_point start;
    answerer->onFileDialog = [&](QFileDialog &dialog) {
        paint(dialog);
        state.SetIterationTime(secondsSince(start));
        dialog.reject();
    };
    for (auto _ : state) {
        start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuOpen");
    }
    answerer->onFileDialog = nullptr;
}

// A recent game chosen on the button editor, with a fully programmed store in it (the question
// between) to the throttle editor shown with it.
void openRecentGame(benchmark::State &state)
{
    Program p;
    p.openProgrammedGame();
    for (auto _ : state) {
        p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
        paint(p.mod->frmWCS.get());
        const auto start = Clock::now();
        p.choose(p.mod->frmWCS.get(), "mnuRecent1");
        paint(p.mod->frmThrottle.get());
        state.SetIterationTime(secondsSince(start));
    }
}

// Save Game of a fully programmed store to the file it came from: no box, the file written whole.
void saveGame(benchmark::State &state)
{
    Program p;
    p.openProgrammedGame();
    paint(p.mod->frmThrottle.get());
    for (auto _ : state) {
        const auto start = Clock::now();
        p.choose(p.mod->frmThrottle.get(), "mnuSaveGame");
        paint(p.mod->frmThrottle.get());
        state.SetIterationTime(secondsSince(start));
    }
}

// F1 in the throttle editor while the help window is open on the contents: its topic's page.
void helpTopic(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    FrmThrottle &editor = p.mod->frmThrottle.get();
    paint(editor);
    p.choose(editor, "mnuContents");
    paint(*p.help.window());
    for (auto _ : state) {
        const auto start = Clock::now();
        p.mod->forms().showContextHelp(editor);
        paint(*p.help.window());
        state.SetIterationTime(secondsSince(start));
        p.help.browser()->backward();
        paint(*p.help.window());
    }
}

// The overview of a fully programmed game drawn: the whole window (the card with its marks,
// the findings under it) painted as the screen shows it, at the size it opens with on a large
// screen.
void overviewDraw(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.mod->showOverview();
    overview::OverviewWindow &w = *p.mod->overview();
    w.resize(1000, 780);
    paint(w);
    for (auto _ : state) {
        const auto start = Clock::now();
        paint(w);
        state.SetIterationTime(secondsSince(start));
    }
}

// What a Save costs the open overview of a fully programmed game: the check, the layout and the
// findings list made anew from the store, as Save's signal has them made (drawing them is the
// case above).
void overviewSaveRefresh(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    p.mod->showOverview();
    paint(*p.mod->overview());
    FrmWCS &frm = p.mod->frmWCS.get();
    bool other = false;
    for (auto _ : state) {
        // What a Save stores, in the store and in the boxes, without its notices.
        const QString up = other ? QStringLiteral("a") : QStringLiteral("b");
        frm.txtUp->setText(up);
        other = !other;
        const auto start = Clock::now();
        p.mod->session.change(QStringLiteral("Save WCS Button 1"),
                              [&up](ProgrammingStore &game) { game.rocker(ControlId::WCS1).Up = up; });
        state.SetIterationTime(secondsSince(start));
        paint(*p.mod->overview());
    }
}

// Undo or Redo of a control's Save on the button editor showing it, a fully programmed game
// behind it: the step, the editor refilled, the overview and recovery told (the write on its
// thread).
void undoRedo(benchmark::State &state, bool redo)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    FrmWCS &frm = p.mod->frmWCS.get();
    frm.txtUp->setText(QStringLiteral("changed"));
    frm.cmdSave->click();
    paint(frm);
    for (auto _ : state) {
        if (redo)
            p.choose(frm, "mnuUndo");
        paint(frm);
        const auto start = Clock::now();
        p.choose(frm, redo ? "mnuRedo" : "mnuUndo");
        state.SetIterationTime(secondsSince(start));
        paint(frm);
        if (!redo)
            p.choose(frm, "mnuRedo");
    }
}

// The memory a hundred steps of a fully programmed game hold: each a Save of another control's
// code, as a player's programming goes on.
void historyMemory(benchmark::State &state)
{
    for (auto _ : state) {
        Program p;
        p.startAndContinue();
        p.programEverything();
        const std::size_t before = mallinfo2().uordblks;
        const auto start = Clock::now();
        for (int step = 0; step < 100; ++step) {
            const ControlId control = kControlIds[std::size_t(step) % kControlIds.size()];
            p.mod->session.change(QStringLiteral("Save"), [&](ProgrammingStore &game) {
                game.rocker(control).Up = QStringLiteral("code %1").arg(step);
            });
        }
        state.SetIterationTime(secondsSince(start));
        state.counters["bytes_for_100_steps"] = double(mallinfo2().uordblks - before);
    }
}

// F3 with a fully programmed game: the table's window built (the first time) or brought back,
// every cell, value and finding shown and painted.
void tableShown(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    FrmWCS &frm = p.mod->frmWCS.get();
    for (auto _ : state) {
        const auto start = Clock::now();
        p.choose(frm, "mnuAllControls");
        paint(*p.mod->allControls());
        state.SetIterationTime(secondsSince(start));
        p.mod->allControls()->close();
    }
}

// Ctrl+V of a block of all thirteen controls' six texts into the table: the paste read and
// checked, one step, the editor on screen and the table shown anew.
void tablePasteAll(benchmark::State &state)
{
    Program p;
    p.startAndContinue();
    p.programEverything();
    p.choose(p.mod->frmThrottle.get(), "mnuWCSButton1");
    p.choose(p.mod->frmWCS.get(), "mnuAllControls");
    table::AllControlsWindow &window = *p.mod->allControls();
    QStringList rows;
    for (const ControlId control : kControlIds) {
        const QString key = controlInfo(control).key.toString();
        rows.append(QStringList{key + "U", key + " UP", key + "M", key + " MID", key + "D", key + " DOWN"}.join('\t'));
    }
    const QString block = rows.join('\n') + '\n';
    const QString other = QString(block).replace(QLatin1Char('U'), QLatin1Char('V'));
    window.table()->selectionModel()->setCurrentIndex(window.model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect);
    paint(window);
    bool flip = false;
    for (auto _ : state) {
        // Each paste changes every cell, so each is a step.
        QGuiApplication::clipboard()->setText((flip = !flip) ? block : other);
        const auto start = Clock::now();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(window.table(), &paste);
        paint(window);
        state.SetIterationTime(secondsSince(start));
    }
}

constexpr auto kUnit = benchmark::kMillisecond;

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says at every show that it cannot raise a window or pass on its size
// hints; thousands of such lines would bury the figures.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

}  // namespace

BENCHMARK(startToIntro)->UseManualTime()->Unit(kUnit);
BENCHMARK(continueToThrottleEditor)->UseManualTime()->Unit(kUnit);
BENCHMARK(chooseFromThrottleEditor)->UseManualTime()->Unit(kUnit);
BENCHMARK(chooseFromButtonEditor)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(saveControl, noNotice, false)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(saveControl, bothNotices, true)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(saveControlKeptForRecovery, command, false)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(saveControlKeptForRecovery, untilOnDisk, true)->UseManualTime()->Unit(kUnit);
BENCHMARK(createToViewer)->UseManualTime()->Unit(kUnit);
BENCHMARK(viewerReturn)->UseManualTime()->Unit(kUnit);
BENCHMARK(fileNew)->UseManualTime()->Unit(kUnit);
BENCHMARK(aboutOpen)->UseManualTime()->Unit(kUnit);
BENCHMARK(aboutOK)->UseManualTime()->Unit(kUnit);
BENCHMARK(helpContents)->UseManualTime()->Unit(kUnit);
BENCHMARK(printPreview)->UseManualTime()->Unit(kUnit);
BENCHMARK(openDialog)->UseManualTime()->Unit(kUnit);
BENCHMARK(openRecentGame)->UseManualTime()->Unit(kUnit);
BENCHMARK(saveGame)->UseManualTime()->Unit(kUnit);
BENCHMARK(helpTopic)->UseManualTime()->Unit(kUnit);
BENCHMARK(overviewDraw)->UseManualTime()->Unit(kUnit);
BENCHMARK(overviewSaveRefresh)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(undoRedo, undo, false)->UseManualTime()->Unit(kUnit);
BENCHMARK_CAPTURE(undoRedo, redo, true)->UseManualTime()->Unit(kUnit);
BENCHMARK(historyMemory)->UseManualTime()->Unit(kUnit)->Iterations(3);
BENCHMARK(tableShown)->UseManualTime()->Unit(kUnit);
BENCHMARK(tablePasteAll)->UseManualTime()->Unit(kUnit);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    BoxAnswerer boxes;
    answerer = &boxes;
    app.installEventFilter(&boxes);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Every window has been open by now, the help and both modal windows included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (maximum resident set size): %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
