// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help/help_window_engine.h"
#include "support/program_harness.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::ProgramHarness;

QAction *menuEntry(QWidget *editor, const char *name)
{
    return editor->findChild<QAction *>(QString::fromLatin1(name));
}

void expectEndedCleanly(ProgramHarness &h)
{
    EXPECT_EQ(h.ended->count(), 1);
    EXPECT_TRUE(h.mod->ended());
    ASSERT_FALSE(h.help.requests.empty());
    EXPECT_EQ(h.help.requests.front().file, QStringLiteral("PADRUNE.HLP"));
    EXPECT_EQ(h.help.requests.front().command, ui::kHelpQuit);
    EXPECT_FALSE(h.mod->frmIntro.loaded());
    EXPECT_FALSE(h.mod->frmThrottle.loaded());
    EXPECT_FALSE(h.mod->frmWCS.loaded());
    EXPECT_FALSE(h.mod->frmADV.loaded());
    EXPECT_FALSE(h.mod->frmAbout.loaded());
}

struct ExitPath {
    const char *label;
    std::function<void(ModMain &)> exit;
    friend void PrintTo(const ExitPath &c, std::ostream *os) { *os << c.label; }
};

class ExitFromThrottleEditor : public ::testing::TestWithParam<ExitPath> {};

TEST_P(ExitFromThrottleEditor, EndsTheProgram)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    GetParam().exit(*h.mod);
    expectEndedCleanly(h);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitFromThrottleEditor,
    ::testing::Values(ExitPath{"fileExit", [](ModMain &m) { menuEntry(&m.frmThrottle.get(), "mnuExit")->trigger(); }},
                      // Accepted, so that a session manager closing every window learns the program agreed.
                      ExitPath{"closeBox", [](ModMain &m) { EXPECT_TRUE(m.frmThrottle->close()); }},
                      ExitPath{"altF4",
                               [](ModMain &m) {
                                   QApplication::setActiveWindow(&m.frmThrottle.get());
                                   QTest::keyClick(&m.frmThrottle.get(), Qt::Key_F4, Qt::AltModifier);
                               }},
                      // The button editor's own entry and close box, while the throttle editor is hidden.
                      ExitPath{"buttonEditorExit",
                               [](ModMain &m) {
                                   m.frmThrottle->hideForm();
                                   m.frmWCS->showModeless();
                                   menuEntry(&m.frmWCS.get(), "mnuExit")->trigger();
                               }},
                      ExitPath{"buttonEditorCloseBox",
                               [](ModMain &m) {
                                   m.frmThrottle->hideForm();
                                   m.frmWCS->showModeless();
                                   m.frmWCS->close();
                               }},
                      // A viewer that came and went is no hindrance.
                      ExitPath{"afterViewerDestroyed",
                               [](ModMain &m) {
                                   m.frmADV.get();
                                   m.frmADV.unload();
                                   test::flushDeletes();
                                   m.frmThrottle->close();
                               }}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Exit, ClosingTheIntroWindowEndsWithoutAskingForAName)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    h.mod->frmIntro->close();

    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_TRUE(h.store().GameName.isEmpty());
    // Telling the help engine to quit went through the throttle editor's dialog control,
    // which created that window hidden; it was never shown.
    EXPECT_EQ(h.help.requests.size(), 1u);
    expectEndedCleanly(h);
}

TEST(Exit, DestroysTheWindowsInOrderAndRunsOnce)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    std::vector<QString> order;
    for (ui::Form *frm :
         std::initializer_list<ui::Form *>{&h.mod->frmWCS.get(), &h.mod->frmAbout.get(), &h.mod->frmIntro.get(),
                                           &h.mod->frmADV.get(), &h.mod->frmThrottle.get()})
        QObject::connect(frm, &QObject::destroyed, frm, [&order, name = frm->objectName()] { order.push_back(name); });

    // Close requests that reach the program while it is ending start nothing new.
    QObject::connect(h.mod.get(), &ModMain::programEnded, h.mod.get(), [&h] { h.mod->ExitProgram(); });
    h.mod->ExitProgram();
    test::flushDeletes();

    EXPECT_EQ(order, (std::vector<QString>{"frmAbout", "frmADV", "frmIntro", "frmThrottle", "frmWCS"}));
    EXPECT_EQ(h.ended->count(), 1);
    EXPECT_EQ(h.help.requests.size(), 1u);
}

// The real help engine closes its window when the program lets go of the help file.
TEST(Exit, QuitHelpClosesAnOpenHelpWindow)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue());
    ModMain &mod = *h.mod;

    menuEntry(&mod.frmThrottle.get(), "mnuContents")->trigger();
    const QPointer<QWidget> window(help.window());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    mod.ExitProgram();
    test::flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(mod.ended());

    // With none open, quitting shows nothing.
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
    EXPECT_EQ(help.window(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace
}  // namespace padrune
