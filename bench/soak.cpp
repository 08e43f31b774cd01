// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A long run in one program: 1,000 rounds of choosing a control, typing, Save, Create, closing
// the viewer and opening and closing About by its close box, on the offscreen platform with
// answered boxes. Reports the growth of resident memory and of the heap in use from round 100
// to the last round, and checks that every viewer and About window that was closed is really
// gone. Ends with 1 if one is not.

#include "platform/single_copy_guard.h"
#include "shell/frm_adv.h"
#include "shell/mod_main.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/help_engine.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <malloc.h>

namespace {

using namespace padrune;

// Every box answered at once: OK for messages, a game name for the input box.
class AnsweringDialogs : public ui::Dialogs {
public:
    void messageBox(const QString &, ui::MessageIcon) override { ++messages; }
    QString inputBox(const QString &, const QString &, const QString &) override { return QStringLiteral("Soak"); }
    bool questionBox(const QString &) override { return true; }
    // The soak prints nothing.
    bool hasPrinter() override { return true; }
    bool printDialog(QPrinter &) override { return false; }
    void printPreview(QPrinter &, const QString &, const std::function<void(QPrinter &)> &) override {}
    QString pdfFileName(const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    int itemBox(const QString &, const QString &, const QStringList &, int) override { return -1; }
    QString folderName(const QString &, const QString &) override { return {}; }
    long messages = 0;
};

class NoHelp : public ui::HelpEngine {
public:
    void request(const QString &, int, const QString &) override {}
};

// A control and its menu entry on each editor.
struct Control {
    const char *onButtonEditor;
    const char *onThrottleEditor;
};

constexpr Control kControls[] = {
    {"mnuButton1", "mnuWCSButton1"},
    {"mnuButton2", "mnuWCSButton2"},
    {"mnuButton3", "mnuWCSButton3"},
    {"mnuButton4", "mnuWCSButton4"},
    {"mnuButton5", "mnuWCSButton5"},
    {"mnuButton6", "mnuWCSButton6"},
    {"mnuFCSTopButton", "mnuFCSTopButton"},
    {"mnuFCSMidButton", "mnuFCSMidButton"},
    {"mnuFCSBottomButton", "mnuFCSBottomButton"},
    {"mnuHatUp", "mnuHatUp"},
    {"mnuHatDown", "mnuHatDown"},
    {"mnuHatLeft", "mnuHatLeft"},
    {"mnuHatRight", "mnuHatRight"},
};

void choose(ui::Form &editor, const char *entry)
{
    auto *action = editor.findChild<QAction *>(QString::fromLatin1(entry));
    if (!action) {
        std::fprintf(stderr, "soak: no menu entry %s\n", entry);
        std::exit(2);
    }
    action->trigger();
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Memory {
    long rssKiB = 0;
    long heapKiB = 0;
};

Memory measure()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                m.rssKiB = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    m.heapKiB = long(mallinfo2().uordblks / 1024);
    return m;
}

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform cannot raise windows and says so at every show.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("does not support raise()")))
        defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int baseline = std::min(100, rounds);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    AnsweringDialogs dialogs;
    NoHelp help;
    ui::Forms forms(dialogs, help);
    platform::SingleCopyGuard guard(dir.filePath(QStringLiteral("padrune.lock")));
    ModMain mod(forms, guard);

    // Every modal window the run showed, watched past its end.
    std::vector<QPointer<ui::Form>> closed;
    long viewers = 0;
    long abouts = 0;
    long viewerLines = 0;
    forms.setModalHook([&](ui::Form &shown) {
        closed.emplace_back(&shown);
        if (auto *viewer = qobject_cast<FrmADV *>(&shown)) {
            ++viewers;
            viewerLines += viewer->lstADV->count();
            viewer->Command2->click();  // Return
        } else {
            ++abouts;
            shown.close();  // the close box destroys About
        }
    });

    if (!mod.start())
        return 2;
    mod.frmIntro->cmdContinue->click();
    choose(mod.frmThrottle.get(), kControls[0].onThrottleEditor);

    Memory atBaseline;
    int topLevelsAtBaseline = 0;
    long alive = 0;
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= rounds; ++round) {
        FrmWCS &editor = mod.frmWCS.get();
        choose(editor, kControls[round % std::size(kControls)].onButtonEditor);
        const QString n = QString::number(round);
        typeInto(editor.txtUp, QStringLiteral("k") + n);
        typeInto(editor.txtUpRemark, QStringLiteral("r") + n);
        // Every other round Middle and Down differ, so both forms of a block are written.
        typeInto(editor.txtMid, round % 2 ? QString() : QStringLiteral("m") + n);
        typeInto(editor.txtDown, round % 2 ? QString() : QStringLiteral("d") + n);
        editor.cmdSave->click();
        choose(editor, "mnuCreate");
        choose(editor, "mnuAbout");

        flushDeletes();
        for (const QPointer<ui::Form> &window : closed)
            alive += window ? 1 : 0;
        closed.clear();
        if (round == baseline) {
            atBaseline = measure();
            topLevelsAtBaseline = int(QApplication::topLevelWidgets().size());
        }
    }
    const qint64 elapsed = clock.elapsed();
    const Memory atEnd = measure();
    const int topLevelsAtEnd = int(QApplication::topLevelWidgets().size());

    std::printf("rounds: %d (choose a control, type, Save, Create, Return, About and its close box)\n", rounds);
    std::printf("viewers shown: %ld (%ld lines listed), About windows shown: %ld, message boxes answered: %ld\n",
                viewers, viewerLines, abouts, dialogs.messages);
    std::printf("closed windows still alive: %ld\n", alive);
    std::printf("top-level widgets: %d at round %d, %d at round %d\n", topLevelsAtBaseline, baseline, topLevelsAtEnd,
                rounds);
    std::printf("resident memory: %ld KiB at round %d, %ld KiB at round %d: %+ld KiB\n", atBaseline.rssKiB, baseline,
                atEnd.rssKiB, rounds, atEnd.rssKiB - atBaseline.rssKiB);
    std::printf("heap in use:     %ld KiB at round %d, %ld KiB at round %d: %+ld KiB\n", atBaseline.heapKiB, baseline,
                atEnd.heapKiB, rounds, atEnd.heapKiB - atBaseline.heapKiB);
    std::printf("time: %.1f ms a round\n", double(elapsed) / rounds);

    mod.ExitProgram();
    flushDeletes();
    return alive == 0 && topLevelsAtEnd == topLevelsAtBaseline ? 0 : 1;
}
