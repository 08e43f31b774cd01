// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/code_page.h"

#include "format/testing/round_trip.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace padrune::adv {
namespace {

using testing::encode;

TEST(CodePage, EveryCharacterIsOneByte)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    for (const Case &c : {
             Case{QStringLiteral("\u00ae"), QByteArray("\xae")},  // the registered sign
             Case{QStringLiteral("\u20ac\u00e9\u00ff"), QByteArray("\x80\xe9\xff")},
             Case{QStringLiteral("a\u4e2db"), QByteArray("a?b")},                // outside the code page
             Case{QStringLiteral("\U0001F600"), QByteArray("?")},                // one character, one "?"
             Case{QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x")},  // a lone surrogate
         }) {
        EXPECT_EQ(encode(c.text), c.bytes) << c.text.toStdString();
    }
    EXPECT_TRUE(codePageAvailable());
    EXPECT_TRUE(canEncode(QChar(0x20AC)));
    EXPECT_FALSE(canEncode(QChar(0x4E2D)));
    EXPECT_FALSE(canEncode(QChar(0xD83D)));

    // Every byte decodes to a character that encodes back to it, control characters included
    // (the boxes refuse those, but the line ends are made of them).
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        const QString ch = decode(QByteArrayView(&raw, 1));
        ASSERT_EQ(ch.size(), 1);
        EXPECT_EQ(encode(ch), QByteArray(1, raw)) << byte;
    }
}

TEST(CodePage, ControlCharactersAreRefusedEvenWhereTheCodePageHasABytePosition)
{
    // C0, DEL, and the C1 characters that windows-1252 maps to its five unused bytes.
    for (const char16_t ch : {0x00, 0x09, 0x0A, 0x0D, 0x1A, 0x1B, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(canEncode(QChar(ch))) << int(ch);
    for (const char16_t ch : {0x20, 0x7E, 0xA0, 0x20AC, 0x0152, 0x2122})
        EXPECT_TRUE(canEncode(QChar(ch))) << int(ch);
}

}  // namespace
}  // namespace padrune::adv
