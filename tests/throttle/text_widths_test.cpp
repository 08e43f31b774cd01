// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program_harness.h"
#include "test_paths.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::ProgramHarness;

// How wide the text drawn in a picture of a label is: from its first column with a dark pixel
// to its last (the labels are black on light grey).
int inkWidth(const QImage &picture)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The labels of the throttle editor as this build draws them, in Arial's metric twin: what
// tests/windows/text_widths.txt keeps, which the Windows build's windows under Wine are held
// to (tests/windows/worked_example_test.sh). A change of face or size here shows in this file.
TEST(ThrottleEditor, DrawsItsLabelsAsWideAsTheWindowsBuildIsHeldTo)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    QFile widths(QStringLiteral(PADRUNE_TEXT_WIDTHS));
    ASSERT_TRUE(widths.open(QIODevice::ReadOnly | QIODevice::Text)) << widths.fileName().toStdString();
    int labels = 0;
    for (const QByteArray &line : widths.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        if (fields[0] == "client") {
            EXPECT_EQ(f.client()->size(), QSize(fields[3].toInt(), fields[4].toInt()));
            continue;
        }
        auto *label = f.findChild<QLabel *>(QString::fromLatin1(fields[0]));
        ASSERT_NE(label, nullptr) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(label->geometry(), QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt()));
        EXPECT_NEAR(inkWidth(label->grab().toImage()), fields[5].toInt(), 1);
        ++labels;
    }
    EXPECT_GE(labels, 4);
}

}  // namespace
}  // namespace padrune
