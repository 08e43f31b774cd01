#include "code_page.h"

#include <QStringDecoder>

#include <array>
#include <vector>

namespace padrune::adv {

namespace {

constexpr char kReplacement = '?';

// Built once from Qt's own windows-1252 codec, so no code page table is written by hand.
struct CodePageTables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<int> toByte = std::vector<int>(0x10000, -1);

    CodePageTables()
    {
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        Q_ASSERT_X(decoder.isValid(), "code_page", "Qt lacks the windows-1252 codec");
        for (int byte = 0; byte < 256; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString ch = decoder.decode(QByteArrayView(&raw, 1));
            const char16_t unit = ch.size() == 1 ? ch.at(0).unicode() : char16_t(0xFFFD);
            toUnicode[static_cast<std::size_t>(byte)] = unit;
            if (unit != 0xFFFD && toByte[unit] < 0)
                toByte[unit] = byte;
        }
    }
};

const CodePageTables &tables()
{
    static const CodePageTables instance;
    return instance;
}

}  // namespace

bool canEncode(QChar ch)
{
    return tables().toByte[ch.unicode()] >= 0;
}

QByteArray encode(QStringView text)
{
    const auto &toByte = tables().toByte;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const int byte = toByte[ch.unicode()];
        if (byte >= 0) {
            out.append(static_cast<char>(byte));
            continue;
        }
        out.append(kReplacement);
        // A surrogate pair is one character and gets one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    const auto &toUnicode = tables().toUnicode;
    QString out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        out.append(QChar(toUnicode[static_cast<unsigned char>(byte)]));
    return out;
}

}  // namespace padrune::adv
