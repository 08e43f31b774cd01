// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows look whatever the desktop: their own colours under any theme, their divider
// lines at any scale of the screen.

#include "support/pixels.h"
#include "support/program_harness.h"
#include "support/self_run.h"
#include "ui/line_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace padrune {
namespace {

using test::ProgramHarness;

// The palette Qt takes from a dark desktop theme: light text on dark grounds.
QPalette darkTheme()
{
    QPalette p(QColor(0xee, 0xee, 0xec), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20),
               QColor(0x2a, 0x2a, 0x2a), QColor(0xee, 0xee, 0xec), QColor(0xff, 0xff, 0xff), QColor(0x2d, 0x2d, 0x2d),
               QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    p.setColor(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x90));
    return p;
}

// A high-contrast desktop: white and yellow text on black.
QPalette highContrast()
{
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::PlaceholderText, Qt::yellow);
    return p;
}

// The application's palette for one case.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette) : before_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(before_); }

private:
    QPalette before_;
};

struct Theme {
    const char *label;
    QPalette (*palette)();
    friend void PrintTo(const Theme &t, std::ostream *os) { *os << t.label; }
};

class WindowColours : public ::testing::TestWithParam<Theme> {};

// Under a dark theme the windows kept their light grey but took the theme's light text, about
// 1.5 : 1; every text of the five windows must read at 4.5 : 1 or more, as WCAG asks, under a
// dark and a high-contrast desktop alike.
TEST_P(WindowColours, EveryTextReadsAtFourAndAHalfToOne)
{
    const ApplicationPalette theme(GetParam().palette());
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    for (RockerSet &r : h.store().Rockers)
        r = {QStringLiteral("CTL F1"), QStringLiteral("F2"),    QStringLiteral("F3"),
             QStringLiteral("Gear"),   QStringLiteral("Flaps"), QStringLiteral("Brakes")};
    FrmThrottle &t = h.mod->frmThrottle.get();
    t.txtThrottleSteps->setText(QStringLiteral("8"));
    ASSERT_TRUE(test::choose(t, "mnuHatUp"));
    QString reason;
    ASSERT_TRUE(h.mod->frmADV.get().listFile("Rem Demo\r\nGame 1  THR\r\n", &reason));
    int measured = 0;
    for (ui::Form *window : std::initializer_list<ui::Form *>{&h.mod->frmIntro.get(), &t, &h.mod->frmWCS.get(),
                                                              &h.mod->frmADV.get(), &h.mod->frmAbout.get()}) {
        for (const test::TextContrast &c : test::textContrasts(*window, window->grab().toImage(), QPoint(0, 0))) {
            ++measured;
            EXPECT_GE(c.ratio, 4.5) << c.control.toStdString() << ": " << c.text.name().toStdString() << " on "
                                    << c.background.name().toStdString();
        }
    }
    // Every label, box, button and menu title of the five windows.
    EXPECT_GE(measured, 70);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowColours,
                         ::testing::Values(Theme{"dark", darkTheme}, Theme{"highContrast", highContrast}),
                         [](const auto &info) { return std::string(info.param.label); });

// A window shown: as its screen has it where there is a screen (the windows platform under
// Wine, for one), else as it draws itself.
test::ScreenPicture windowAsShown(ui::Form &window)
{
    window.repaint();
    QCoreApplication::processEvents();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {window.grab().toImage(), QPoint(0, 0)};
    QApplication::sync();
    return test::onScreen(window);
}

// The lines as this process draws them, at the device pixel ratio it has (QT_SCALE_FACTOR).
TEST(DividerLines, AreDrawnWholeAtThisScale)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const test::ScreenPicture throttle = windowAsShown(t);
    EXPECT_TRUE(test::everyLineDrawn(t, throttle.picture, throttle.origin));
    ASSERT_TRUE(test::choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const test::ScreenPicture buttons = windowAsShown(f);
    EXPECT_TRUE(test::everyLineDrawn(f, buttons.picture, buttons.origin));
}

// At 125 % and 150 % the lines fell between device pixels and were lost. On a real screen, a
// scale whose windows the screen cannot hold is left out.
TEST(DividerLines, AreDrawnWholeAtEveryScaleFrom125To300PerCent)
{
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (int percent = 125; percent <= 300; percent += 25) {
        // The button editor with its frame, about 560 by 470 pixels at 100 %.
        if (!offscreen && (560 * percent / 100 > screen.width() || 470 * percent / 100 > screen.height())) {
            std::cout << "not tried at " << percent << " %: the screen is " << screen.width() << "x" << screen.height()
                      << std::endl;
            continue;
        }
        QProcessEnvironment scale;
        scale.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(percent / 100.0));
        EXPECT_TRUE(test::runSelf(QStringLiteral("DividerLines.AreDrawnWholeAtThisScale"), scale)) << percent << " %";
    }
}

}  // namespace
}  // namespace padrune
