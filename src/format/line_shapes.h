// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <span>

// The grammar of the ADV file as data: every line is a row of a table here, and the writer,
// the reader and carriedFields() walk the same rows. A change to a row changes what is written
// and what is read together.
namespace padrune::adv::shapes {

inline constexpr QStringView kCrLf = u"\r\n";
inline constexpr QChar kBlank = u' ';
// Old DOS editors end a file with one such byte; the reader takes it at the very end.
inline constexpr char16_t kEndOfFileMark = 0x1A;

// ---- Header: a fixed opening, and for line 1 the game name after it.

struct HeaderLine {
    QStringView text;
    QString ProgrammingStore::*field;  // the value after the text; nullptr: the line is the text
};

inline constexpr std::array<HeaderLine, 6> kHeader{{
    {u"Rem This ADV file was created for the program: ", &ProgrammingStore::GameName},
    {u"Rem ", nullptr},
    {u"Rem This program was created with the help of Padrune For Windows 95!  ", nullptr},
    {u"Rem ", nullptr},
    {u"Rem", nullptr},
    {u"Rem", nullptr},
}};

// ---- Game line: "Game", the type's number, then its pieces, all at single blanks.

inline constexpr QStringView kGameWord = u"Game";
inline constexpr QStringView kThrottleWord = u"THR";

// What a piece is, for the words of the reader's refusals.
enum class PieceKind { Word, Rate, StepCount, Code, Sequence };

struct GamePiece {
    PieceKind kind;
    QString ProgrammingStore::*field;  // nullptr for a word
    QStringView word;                  // what a word piece must read
};

inline constexpr GamePiece kRatePiece{PieceKind::Rate, &ProgrammingStore::GameRate, {}};
inline constexpr GamePiece kThrottleWordPiece{PieceKind::Word, nullptr, kThrottleWord};

inline constexpr std::array<GamePiece, 1> kType0Pieces{{kRatePiece}};
inline constexpr std::array<GamePiece, 10> kType1Pieces{{
    kRatePiece,
    kThrottleWordPiece,
    {PieceKind::StepCount, &ProgrammingStore::ThrottleSteps, {}},
    {PieceKind::StepCount, &ProgrammingStore::ABSteps, {}},
    {PieceKind::Code, &ProgrammingStore::IncThrottle, {}},
    {PieceKind::Code, &ProgrammingStore::DecThrottle, {}},
    {PieceKind::Code, &ProgrammingStore::ABEntry, {}},
    {PieceKind::Code, &ProgrammingStore::ABExit, {}},
    {PieceKind::Code, &ProgrammingStore::IncAB, {}},
    {PieceKind::Code, &ProgrammingStore::DecAB, {}},
}};
inline constexpr std::array<GamePiece, 5> kType2Pieces{{
    kRatePiece,
    kThrottleWordPiece,
    {PieceKind::StepCount, &ProgrammingStore::ThrottleSteps, {}},
    {PieceKind::StepCount, &ProgrammingStore::ABSteps, {}},
    {PieceKind::Sequence, &ProgrammingStore::ThrottleSequence, {}},
}};

struct GameLine {
    GameType type;
    QStringView number;
    std::span<const GamePiece> pieces;
    // The last piece takes the rest of the line, blanks and all; otherwise every blank starts
    // a new piece, and a line with more pieces than the row is refused.
    bool lastTakesTheRest;
};

inline constexpr std::array<GameLine, 3> kGameLines{{
    {GameType::Type0, u"0", kType0Pieces, true},
    {GameType::Type1, u"1", kType1Pieces, false},
    {GameType::Type2, u"2", kType2Pieces, true},
}};

static_assert(kGameLines.front().type == GameType::Type0);

// Each game line holds exactly the values its game type carries, as the store says.
constexpr bool carriesWhatItsTypeCarries(const GameLine &line)
{
    for (const auto field : kThrottleFields) {
        bool inLine = false;
        for (const GamePiece &piece : line.pieces)
            inLine = inLine || piece.field == field;
        if (inLine != carriesValue(line.type, field))
            return false;
    }
    return true;
}
static_assert(carriesWhatItsTypeCarries(kGameLines[0]) && carriesWhatItsTypeCarries(kGameLines[1]) &&
              carriesWhatItsTypeCarries(kGameLines[2]));

// The line a store's game type is written as: type 1 and type 2 their own, anything else type 0.
const GameLine &gameLineOf(GameType type);

// ---- Blocks: one per programmed control, every value from column 12.

inline constexpr qsizetype kValueColumn = 12;
inline constexpr qsizetype kMarkColumn = 8;
inline constexpr QStringView kRemark = u"Rem ";

// The labels that open a control's block, one for each form.
struct BlockLabels {
    ControlId control;
    QStringView shortLabel;
    QStringView longLabel;
};

inline constexpr std::array<BlockLabels, kControlCount> kBlockLabels{{
    {ControlId::WCS1, u"BTN 1  ", u"BTN 1  /U"},
    {ControlId::WCS2, u"BTN 2  ", u"BTN 2  /U"},
    {ControlId::WCS3, u"BTN 3  ", u"BTN 3  /U"},
    {ControlId::WCS4, u"BTN 4  ", u"BTN 4  /U"},
    {ControlId::WCS5, u"BTN 5  ", u"BTN 5  /U"},
    {ControlId::WCS6, u"BTN 6  ", u"BTN 6  /U"},
    {ControlId::FCSTop, u"BTN UB", u"BTN UB /U"},
    {ControlId::FCSMid, u"BTN MB", u"BTN MB /U"},
    {ControlId::FCSBottom, u"BTN LB", u"BTN LB /U"},
    {ControlId::HatUp, u"BTN HU", u"BTN HU /U"},
    {ControlId::HatDown, u"BTN HD", u"BTN HD /U"},
    {ControlId::HatLeft, u"BTN HL ", u"BTN HL /U"},
    {ControlId::HatRight, u"BTN HR", u"BTN HR /U"},
}};
static_assert(inControlOrder(kBlockLabels));

constexpr const BlockLabels &blockLabelsOf(ControlId control)
{
    return kBlockLabels[indexOf(control)];
}

// The order of the blocks in the file: the hat and the stick's buttons first.
inline constexpr std::array<ControlId, kControlCount> kBlockOrder{{
    ControlId::HatUp,
    ControlId::HatDown,
    ControlId::HatLeft,
    ControlId::HatRight,
    ControlId::FCSTop,
    ControlId::FCSMid,
    ControlId::FCSBottom,
    ControlId::WCS1,
    ControlId::WCS2,
    ControlId::WCS3,
    ControlId::WCS4,
    ControlId::WCS5,
    ControlId::WCS6,
}};
static_assert(isEveryControlOnce(kBlockOrder));

// How a line of a block opens, up to column 12.
enum class Opening {
    Label,   // the block's label of its form
    Remark,  // "Rem "
    Mark,    // blanks to column 8, then the position mark
};

struct BlockLine {
    Opening opening;
    QString RockerSet::*field;
    QStringView mark;      // Mark lines only
    QStringView position;  // Mark lines only: the position's name for people
};

// The short form: a control whose three codes are the same, its Up code and remark alone.
inline constexpr std::array<BlockLine, 2> kShortForm{{
    {Opening::Label, &RockerSet::Up, {}, {}},
    {Opening::Remark, &RockerSet::UpRemark, {}, {}},
}};

// The long form: each position's code and remark, the marks "/U" (in the label), "/M" and
// "/D" one above the other in columns 8 and 9.
inline constexpr std::array<BlockLine, 6> kLongForm{{
    {Opening::Label, &RockerSet::Up, {}, {}},
    {Opening::Remark, &RockerSet::UpRemark, {}, {}},
    {Opening::Mark, &RockerSet::Mid, u"/M", u"Middle"},
    {Opening::Remark, &RockerSet::MidRemark, {}, {}},
    {Opening::Mark, &RockerSet::Down, u"/D", u"Down"},
    {Opening::Remark, &RockerSet::DownRemark, {}, {}},
}};

// What the short form stands for: the lower positions take the Up code and remark.
struct Copy {
    QString RockerSet::*to;
    QString RockerSet::*from;
};
inline constexpr std::array<Copy, 4> kShortFormCopies{{
    {&RockerSet::Mid, &RockerSet::Up},
    {&RockerSet::Down, &RockerSet::Up},
    {&RockerSet::MidRemark, &RockerSet::UpRemark},
    {&RockerSet::DownRemark, &RockerSet::UpRemark},
}};

inline void expandShortForm(RockerSet &r)
{
    for (const Copy &copy : kShortFormCopies)
        r.*copy.to = r.*copy.from;
}

// The lines of a control's block in its form (writtenFormOf() in the store says which); none
// for a control that is not written.
inline std::span<const BlockLine> formOf(WrittenForm form)
{
    switch (form) {
    case WrittenForm::Short:
        return kShortForm;
    case WrittenForm::Long:
        return kLongForm;
    case WrittenForm::NotWritten:
        break;
    }
    return {};
}

// The opening of a line of a control's block in that form, filled with blanks up to column 12
// where its value starts: the writer writes it, the reader expects it.
const QString &openingOf(const BlockLine &line, ControlId control, WrittenForm form);

// ---- How long a value may be: as long as the box that shows it holds. The boxes take their
// maximum lengths from these rows and the reader refuses a longer value (the box would show
// it cut, and the next Save would store it so), so the two cannot drift apart.

struct StoreFieldLimit {
    QString ProgrammingStore::*field;
    qsizetype maxLength;
};

inline constexpr std::array<StoreFieldLimit, 11> kStoreFieldLimits{{
    // The name box: any game's title with room to spare; the caption line shows what fits.
    {&ProgrammingStore::GameName, 255},
    {&ProgrammingStore::GameRate, 3},
    {&ProgrammingStore::ThrottleSteps, 3},
    {&ProgrammingStore::ABSteps, 3},
    {&ProgrammingStore::IncThrottle, 5},
    {&ProgrammingStore::DecThrottle, 5},
    {&ProgrammingStore::ABEntry, 5},
    {&ProgrammingStore::ABExit, 5},
    {&ProgrammingStore::IncAB, 5},
    {&ProgrammingStore::DecAB, 5},
    {&ProgrammingStore::ThrottleSequence, 20},
}};

struct RockerFieldLimit {
    QString RockerSet::*field;
    qsizetype maxLength;
};

inline constexpr std::array<RockerFieldLimit, 6> kRockerFieldLimits{{
    {&RockerSet::Up, 30},
    {&RockerSet::Mid, 30},
    {&RockerSet::Down, 30},
    {&RockerSet::UpRemark, 20},
    {&RockerSet::MidRemark, 20},
    {&RockerSet::DownRemark, 20},
}};

// The row's maximum length; 0 for a field without a row, which no line carries.
constexpr qsizetype maxLengthOf(QString ProgrammingStore::*field)
{
    for (const StoreFieldLimit &limit : kStoreFieldLimits) {
        if (limit.field == field)
            return limit.maxLength;
    }
    return 0;
}

constexpr qsizetype maxLengthOf(QString RockerSet::*field)
{
    for (const RockerFieldLimit &limit : kRockerFieldLimits) {
        if (limit.field == field)
            return limit.maxLength;
    }
    return 0;
}

// ---- The largest file: every line at its longest, derived from the rows above, so that a
// change of a shape or a limit changes it along.

// A value's character takes one byte in the code page; a file saved in UTF-8 takes up to three
// for a character of the code page (the euro sign is E2 82 AC). The texts around are ASCII.
inline constexpr qsizetype kCodePageBytes = 1;
inline constexpr qsizetype kUtf8Bytes = 3;

constexpr qsizetype longestLine(const HeaderLine &line, qsizetype bytesPerCharacter)
{
    return line.text.size() + (line.field ? maxLengthOf(line.field) * bytesPerCharacter : 0);
}

constexpr qsizetype longestLine(const GameLine &line, qsizetype bytesPerCharacter)
{
    // "Game 1 ", then the pieces at single blanks.
    qsizetype length = kGameWord.size() + 1 + line.number.size() + 1;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const GamePiece &piece = line.pieces[i];
        length += (i > 0 ? 1 : 0) + (piece.field ? maxLengthOf(piece.field) * bytesPerCharacter : piece.word.size());
    }
    return length;
}

constexpr qsizetype longestBlock(std::span<const BlockLine> form, qsizetype bytesPerCharacter)
{
    qsizetype length = 0;
    for (const BlockLine &line : form)
        length += kValueColumn - 1 + maxLengthOf(line.field) * bytesPerCharacter + kCrLf.size();
    return length;
}

// The header, the longest game line and every control in its longest form, each line with its
// CR LF, and the end-of-file byte an old editor may add.
constexpr qsizetype longestFile(qsizetype bytesPerCharacter)
{
    qsizetype length = 0;
    for (const HeaderLine &line : kHeader)
        length += longestLine(line, bytesPerCharacter) + kCrLf.size();
    qsizetype game = 0;
    for (const GameLine &line : kGameLines)
        game = std::max(game, longestLine(line, bytesPerCharacter));
    length += game + kCrLf.size();
    const qsizetype block =
        std::max(longestBlock(kShortForm, bytesPerCharacter), longestBlock(kLongForm, bytesPerCharacter));
    return length + qsizetype(kBlockOrder.size()) * block + 1;
}

// In the code page, as the writer writes it from values the boxes hold; saved in UTF-8.
inline constexpr qsizetype kLongestFile = longestFile(kCodePageBytes);
inline constexpr qsizetype kLongestUtf8File = longestFile(kUtf8Bytes);

}  // namespace padrune::adv::shapes
