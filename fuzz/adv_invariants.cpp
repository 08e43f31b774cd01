// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_invariants.h"

#include "format/adv_reader.h"
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "format/testing/round_trip.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace padrune::fuzz {

namespace {

// Separates the fields of a fuzz input. Because split consumes every occurrence of it, no field
// built from the input can hold this unit.
constexpr char16_t kFieldSeparator = 0xFFFF;
// Fields 0 to 11 of the input belong to the game: name, type and the ten that gameField maps.
// Every later field belongs to a control.
constexpr int kGameFields = 12;
// Input field 12 + 6k + j is value j of control k. For example, field 19 is control 1's Mid.
constexpr int kRockerFields = 6;

// The game fields after GameName and GameType, in the order of the fuzz input.
QString &gameField(ProgrammingStore &s, int i)
{
    // Holds ten pointers, one for each of input fields 2 to 11. Precondition: 2 <= i <
    // kGameFields, or the index below leaves the array.
    const std::array<QString *, kGameFields - 2> fields{&s.GameRate,    &s.ThrottleSteps,   &s.ABSteps, &s.IncThrottle,
                                                        &s.DecThrottle, &s.ABEntry,         &s.ABExit,  &s.IncAB,
                                                        &s.DecAB,       &s.ThrottleSequence};
    // Fields 0 and 1 are handled by the caller, so field 2 (GameRate) lands at index 0.
    return *fields[std::size_t(i - 2)];
}

// One character c gives type 0, 1 or 2 by c modulo 3; anything else leaves the type unset,
// which is written as type 0.
GameType gameTypeFrom(const QString &field)
{
    // An empty field or one of two or more units gives Unset.
    if (field.size() != 1)
        return GameType::Unset;
    constexpr GameType types[] = {GameType::Type0, GameType::Type1, GameType::Type2};
    // For example, 'a' is 97 and 97 % 3 = 1, giving Type1. The remainder is always 0, 1 or 2, so
    // the index stays inside the array.
    return types[field.at(0).unicode() % 3];
}

// i runs 0 to 5 in the order Up, Mid, Down, UpRemark, MidRemark, DownRemark.
QString &rockerField(RockerSet &r, int i)
{
    const std::array<QString *, kRockerFields> fields{&r.Up, &r.Mid, &r.Down, &r.UpRemark, &r.MidRemark, &r.DownRemark};
    return *fields[std::size_t(i)];
}

// Which bytes may stand in a line: those of the characters a value may hold.
const std::array<bool, 256> &valueBytes()
{
    // Built once, on the first call, and shared by every later shapeProblem call.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> allowed{};
        for (int byte = 0; byte < 256; ++byte) {
            const char raw = char(byte);
            // Each byte is decoded on its own through the code page.
            const QString ch = adv::decode(QByteArrayView(&raw, 1));
            // A byte is allowed only if it decodes to exactly one UTF-16 unit that adv::canEncode
            // accepts. A byte that decodes to nothing, or to two units, is refused in any line.
            allowed[std::size_t(byte)] = ch.size() == 1 && adv::canEncode(ch.at(0));
        }
        return allowed;
    }();
    return table;
}

// A deep copy of every value: a writer that changed a shared string in place would change a
// plain copy of the store along with it.
QByteArray snapshot(const ProgrammingStore &s)
{
    QByteArray out;
    const auto add = [&out](const QString &value) {
        // The length prefix keeps "ab" followed by "c" distinct from "a" followed by "bc". For
        // example, "ab" adds "2:" and then its four UTF-16 bytes.
        out.append(QByteArray::number(value.size())).append(':');
        out.append(reinterpret_cast<const char *>(value.utf16()), value.size() * qsizetype(sizeof(char16_t)));
    };
    for (const QString *value :
         {&s.GameName, &s.CurrentControl, &s.GameRate, &s.ThrottleSteps, &s.ABSteps, &s.IncThrottle, &s.DecThrottle,
          &s.ABEntry, &s.ABExit, &s.IncAB, &s.DecAB, &s.ThrottleSequence})
        add(*value);
    // The type is appended after the twelve game strings, so a change of type alone still changes
    // the snapshot.
    out.append(QByteArray::number(int(s.GameType)));
    for (const RockerSet &r : s.Rockers) {
        for (const QString *value : {&r.Up, &r.Mid, &r.Down, &r.UpRemark, &r.MidRemark, &r.DownRemark})
            add(*value);
    }
    return out;
}

// Counts 7 lines whatever the controls hold. Each control then adds no lines if its Up is empty, 2
// if Mid and Down both equal Up, and 6 otherwise. For example, one short and one long control give
// 7 + 2 + 6 = 15.
qsizetype expectedLines(const ProgrammingStore &s)
{
    qsizetype lines = 7;
    for (const RockerSet &r : s.Rockers) {
        if (!r.Up.isEmpty())
            lines += r.Mid == r.Up && r.Down == r.Up ? 2 : 6;
    }
    return lines;
}

// Every value of the store, game name first.
QList<const QString *> values(const ProgrammingStore &s)
{
    // CurrentControl and GameType are left out. Only the texts a file carries are checked for
    // encodable characters.
    QList<const QString *> all{&s.GameName,    &s.GameRate,    &s.ThrottleSteps,   &s.ABSteps,
                               &s.IncThrottle, &s.DecThrottle, &s.ABEntry,         &s.ABExit,
                               &s.IncAB,       &s.DecAB,       &s.ThrottleSequence};
    for (const RockerSet &r : s.Rockers)
        all << &r.Up << &r.Mid << &r.Down << &r.UpRemark << &r.MidRemark << &r.DownRemark;
    return all;
}

// The first value of the store that its box could not hold; empty where each fits.
QString tooLongField(const ProgrammingStore &s)
{
    for (const adv::shapes::StoreFieldLimit &limit : adv::shapes::kStoreFieldLimits) {
        // Each limit pairs a member pointer with a length. The first game value over its length
        // returns only the kind of value, not which field it was.
        if ((s.*limit.field).size() > limit.maxLength)
            return QStringLiteral("a game value");
    }
    for (const RockerSet &r : s.Rockers) {
        // Controls are checked in store order, each against every rocker limit.
        for (const adv::shapes::RockerFieldLimit &limit : adv::shapes::kRockerFieldLimits) {
            if ((r.*limit.field).size() > limit.maxLength)
                return QStringLiteral("a code or remark");
        }
    }
    return QString();
}

QString at(qsizetype offset, const char *what)
{
    return QStringLiteral("byte %1: %2").arg(offset).arg(QLatin1String(what));
}

}  // namespace

ProgrammingStore storeFromBytes(QByteArrayView data)
{
    QString text(data.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(quint8(data[2 * i]) | quint8(data[2 * i + 1]) << 8));
    // Empty parts are kept, so two adjacent separators give an empty field. An input with no
    // separator gives one field, the game name.
    const QStringList fields = text.split(QChar(kFieldSeparator));

    ProgrammingStore s;
    // Fields beyond the last control's DownRemark are ignored. An input with fewer fields leaves
    // the rest empty.
    const int count = int(qMin<qsizetype>(fields.size(), kGameFields + kRockerFields * qsizetype(kControlCount)));
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            s.GameName = fields[i];
        else if (i == 1)
            s.GameType = gameTypeFrom(fields[i]);
        else if (i < kGameFields)
            gameField(s, i) = fields[i];
        else
            rockerField(s.Rockers[std::size_t((i - kGameFields) / kRockerFields)], (i - kGameFields) % kRockerFields) =
                fields[i];
    }
    for (RockerSet &r : s.Rockers) {
        // Runs after every field is set, so Up already holds its final text. An Up that is itself
        // "=" makes Mid and Down "=" as well.
        if (r.Mid == QLatin1String("="))
            r.Mid = r.Up;
        if (r.Down == QLatin1String("="))
            r.Down = r.Up;
    }
    return s;
}

QString shapeProblem(QByteArrayView bytes, const ProgrammingStore &store)
{
    // Checked before the scan, so empty input fails here too.
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the file does not end in CR LF");
    qsizetype lines = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\r') {
            // A CR as the last byte, or a CR followed by anything but LF, ends the check.
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
                return at(i, "a CR without its LF");
            // i - lineStart is the number of bytes before the CR. For example, "ab\r\n" gives 2 -
            // 0 = 2, which is too short.
            if (i - lineStart < 3)
                return at(i, "a line of fewer than three characters");
            ++lines;
            lineStart = i + 2;
            // Steps over the LF so the check below does not report it as a lone LF.
            ++i;
            continue;
        }
        if (byte == '\n')
            return at(i, "a LF without its CR");
        // The cast to quint8 keeps bytes of 0x80 and above from turning negative as indexes.
        if (!valueBytes()[quint8(byte)])
            return at(i, "a control byte or one that no value may hold");
    }
    // The count is compared only after every byte passes, so a byte fault is reported ahead of a
    // wrong line count.
    if (lines != expectedLines(store))
        return QStringLiteral("%1 lines where the store calls for %2").arg(lines).arg(expectedLines(store));
    return QString();
}

QString writerProblem(const ProgrammingStore &store)
{
    // Taken before formatting, so any change the writer makes to the store shows in the comparison
    // below.
    const QByteArray before = snapshot(store);
    const QString text = adv::formatADV(store);
    const QByteArray bytes = adv::testing::encode(text);
    // Both the formatting and the encoding must repeat exactly.
    if (adv::formatADV(store) != text || adv::testing::encode(text) != bytes)
        return QStringLiteral("two runs on the same store gave different files");
    if (snapshot(store) != before)
        return QStringLiteral("the writer changed the store");
    // One byte per character; a pair of surrogates is one character.
    if (bytes.size() != QStringView(text).toUcs4().size())
        return QStringLiteral("%1 bytes for %2 characters").arg(bytes.size()).arg(text.toUcs4().size());
    // The shape is checked last, so the faults above take precedence.
    return shapeProblem(bytes, store);
}

QString readerProblem(QByteArrayView bytes)
{
    const adv::AdvRead read = adv::readADV(bytes, QStringLiteral("fuzz.adv"));
    if (!read.ok) {
        const qsizetype lines = bytes.count('\n') + 1;
        if (read.reason.isEmpty())
            return QStringLiteral("a refusal without a reason");
        // Only a file larger than any programming file is refused as a whole.
        const bool tooLarge = bytes.size() > adv::shapes::kLongestUtf8File;
        if ((read.line == 0) != tooLarge)
            return QStringLiteral("a refusal at line %1 of a file of %2 bytes").arg(read.line).arg(bytes.size());
        if (!tooLarge && read.line > lines + 1)
            return QStringLiteral("a refusal at line %1 of a file of %2 lines").arg(read.line).arg(lines);
        // A refusal must leave every field at its default value.
        if (read.store != ProgrammingStore{})
            return QStringLiteral("a refusal that gives a store");
        return QString();
    }
    const ProgrammingStore &s = read.store;
    // Unset is never a valid result of a read.
    if (s.GameType != GameType::Type0 && s.GameType != GameType::Type1 && s.GameType != GameType::Type2)
        return QStringLiteral("game type %1 read").arg(int(s.GameType));
    if (!s.CurrentControl.isEmpty())
        return QStringLiteral("a current control read");
    for (const QString *value : values(s)) {
        if (!std::all_of(value->begin(), value->end(), adv::canEncode))
            return QStringLiteral("a value with a character the file cannot hold");
    }
    if (const QString field = tooLongField(s); !field.isEmpty())
        return QStringLiteral("%1 longer than its box holds").arg(field);
    // Round trip: write the store that was read, then read that file again.
    const QByteArray written = adv::testing::encode(adv::formatADV(s));
    const adv::AdvRead again = adv::readADV(written, QStringLiteral("again.adv"));
    if (!again.ok)
        return QStringLiteral("the file written from what was read is refused: %1").arg(again.message());
    // Only the fields the file carries are compared. Whatever carriedFields drops from s is not
    // expected back.
    if (again.store != adv::testing::carriedFields(s))
        return QStringLiteral("the file written from what was read reads back otherwise");
    // The store read back must rewrite to the very same bytes, so a second round changes nothing.
    if (adv::testing::encode(adv::formatADV(again.store)) != written)
        return QStringLiteral("writing what was read back gives other bytes");
    return QString();
}

}  // namespace padrune::fuzz
