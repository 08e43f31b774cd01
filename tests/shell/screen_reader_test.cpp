// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/screen_reader.h"

#include "support/program_harness.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace padrune {
namespace {

using test::ProgramHarness;
using test::spokenName;

struct SpokenName {
    const char *control;
    const char *name;
};

struct WindowNames {
    const char *label;
    ui::Form &(*window)(ModMain &);
    std::vector<SpokenName> names;
    friend void PrintTo(const WindowNames &w, std::ostream *os) { *os << w.label; }
};

class ScreenReaderNames : public ::testing::TestWithParam<WindowNames> {};

TEST_P(ScreenReaderNames, EachControlIsNamedByTheWordsBesideIt)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ui::Form &window = GetParam().window(*h.mod);
    for (const SpokenName &expected : GetParam().names) {
        auto *control = window.findChild<QWidget *>(QString::fromLatin1(expected.control));
        ASSERT_NE(control, nullptr) << expected.control;
        EXPECT_EQ(spokenName(control), QString::fromLatin1(expected.name)) << expected.control;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenReaderNames,
                         ::testing::Values(WindowNames{"throttle",
                                                       [](ModMain &m) -> ui::Form & { return m.frmThrottle.get(); },
                                                       {{"optType0", "Type 0"},
                                                        {"optType1", "Type 1"},
                                                        {"optType2", "Type 2"},
                                                        {"txtRate", "Game Rate"},
                                                        {"txtThrottleSteps", "No. Throttle Steps"},
                                                        {"txtABSteps", "No. AB Steps"},
                                                        {"txtIncThrottle", "Increase Throttle"},
                                                        {"txtDecThrottle", "Decrease Throttle"},
                                                        {"txtIncAB", "Increase AB"},
                                                        {"txtDecAB", "Decrease AB"},
                                                        {"txtABEntry", "AB Entry"},
                                                        {"txtABExit", "AB Exit"},
                                                        {"txtThrottleSequence", "Throttle Character Sequence"},
                                                        {"cmdSave", "Save"}}},
                                           WindowNames{"buttons",
                                                       [](ModMain &m) -> ui::Form & { return m.frmWCS.get(); },
                                                       {{"txtUp", "Button Code, Rocker Up"},
                                                        {"txtMid", "Button Code, Rocker Middle"},
                                                        {"txtDown", "Button Code, Rocker Down"},
                                                        {"txtUpRemark", "Button Remark, Rocker Up"},
                                                        {"txtMidRemark", "Button Remark, Rocker Middle"},
                                                        {"txtDownRemark", "Button Remark, Rocker Down"},
                                                        {"txtSave1Up", "WCS Button 1, Rocker Up"},
                                                        {"txtSave3up", "WCS Button 3, Rocker Up"},
                                                        {"txtSave6Down", "WCS Button 6, Rocker Down"},
                                                        {"txtSave7Mid", "FCS Hat Right, Rocker Middle"},
                                                        {"cmdSave", "Save"}}},
                                           WindowNames{"viewer",
                                                       [](ModMain &m) -> ui::Form & { return m.frmADV.get(); },
                                                       {{"lstADV", "REGISTER.ADV"}, {"Command2", "Return"}}}),
                         [](const auto &info) { return std::string(info.param.label); });

// The summary's row labels change with the group on display, and the boxes' names with them.
TEST(ScreenReaderNames, SummaryBoxesFollowTheirRowLabelAcrossGroups)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuHatUp"));
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(spokenName(f.summaryRow(1).up), QStringLiteral("FCS Top, Rocker Up"));
    EXPECT_EQ(spokenName(f.summaryRow(4).down), QStringLiteral("FCS Hat Up, Rocker Down"));
    ASSERT_TRUE(test::choose(f, "mnuButton4"));
    EXPECT_EQ(spokenName(f.summaryRow(4).down), QStringLiteral("WCS Button 4, Rocker Down"));
}

TEST(ScreenReaderNames, GameTypeButtonsTellTheFrameTheyStandIn)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    for (QRadioButton *option : {f.optType0, f.optType1, f.optType2})
        EXPECT_EQ(test::spokenText(option, QAccessible::Description), QStringLiteral("Select Game Type"))
            << option->objectName().toStdString();
}

// Every box, option button and list of every window: a name to act on, read as it looks
// (no doubled blanks), and not shared with another control of the same window.
TEST(ScreenReaderNames, EveryBoxOfEveryWindowHasItsOwnName)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    const std::vector<ui::Form *> windows{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(), &h.mod->frmWCS.get(),
                                          &h.mod->frmADV.get(), &h.mod->frmAbout.get()};
    int checked = 0;
    for (ui::Form *window : windows) {
        std::map<QString, QString> owners;  // name -> control
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!qobject_cast<QLineEdit *>(control) && !qobject_cast<QRadioButton *>(control) &&
                !qobject_cast<QListWidget *>(control))
                continue;
            ++checked;
            const QString where = window->objectName() + QLatin1Char('.') + control->objectName();
            const QString name = spokenName(control);
            if (name.isEmpty()) {
                ADD_FAILURE() << where.toStdString() << " has no name";
                continue;
            }
            EXPECT_EQ(name, name.simplified()) << where.toStdString();
            const auto [it, fresh] = owners.emplace(name, control->objectName());
            EXPECT_TRUE(fresh) << where.toStdString() << " shares its name " << name.toStdString() << " with "
                               << it->second.toStdString();
        }
    }
    // The throttle editor alone has ten boxes and three option buttons; the viewer its list.
    EXPECT_GE(checked, 14);
}

}  // namespace
}  // namespace padrune
