// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QString>
#include <QStringView>

#include <array>
#include <span>

// The grammar of the ADV file as data: every line is a row of a table here, and the writer,
// the reader and carriedFields() walk the same rows. A change to a row changes what is written
// and what is read together.
namespace padrune::adv::shapes {

inline constexpr QStringView kCrLf = u"\r\n";
inline constexpr QChar kBlank = u' ';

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

// The line a store's game type is written as: type 1 and type 2 their own, anything else type 0.
const GameLine &gameLineOf(GameType type);

// ---- Blocks: one per programmed control, every value from column 12.

inline constexpr qsizetype kValueColumn = 12;
inline constexpr qsizetype kMarkColumn = 8;
inline constexpr QStringView kRemark = u"Rem ";

struct Block {
    QStringView key;
    QStringView shortLabel;
    QStringView longLabel;
};

// Block order of the file and the labels that open each block.
inline constexpr std::array<Block, kControlCount> kBlocks{{
    {u"HatUp", u"BTN HU", u"BTN HU /U"},
    {u"HatDown", u"BTN HD", u"BTN HD /U"},
    {u"HatLeft", u"BTN HL ", u"BTN HL /U"},
    {u"HatRight", u"BTN HR", u"BTN HR /U"},
    {u"FCSTop", u"BTN UB", u"BTN UB /U"},
    {u"FCSMid", u"BTN MB", u"BTN MB /U"},
    {u"FCSBottom", u"BTN LB", u"BTN LB /U"},
    {u"WCS1", u"BTN 1  ", u"BTN 1  /U"},
    {u"WCS2", u"BTN 2  ", u"BTN 2  /U"},
    {u"WCS3", u"BTN 3  ", u"BTN 3  /U"},
    {u"WCS4", u"BTN 4  ", u"BTN 4  /U"},
    {u"WCS5", u"BTN 5  ", u"BTN 5  /U"},
    {u"WCS6", u"BTN 6  ", u"BTN 6  /U"},
}};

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

// A control is written when its Up code is not empty, in the short form when its three codes
// are the same.
inline bool isWritten(const RockerSet &r)
{
    return !r.Up.isEmpty();
}
inline bool isShortForm(const RockerSet &r)
{
    return r.Mid == r.Up && r.Down == r.Up;
}

inline std::span<const BlockLine> formOf(bool shortForm)
{
    return shortForm ? std::span<const BlockLine>(kShortForm) : std::span<const BlockLine>(kLongForm);
}

// The opening of a block's line, filled with blanks up to column 12 where its value starts:
// the writer writes it, the reader expects it.
const QString &openingOf(const BlockLine &line, std::size_t block, bool shortForm);

}  // namespace padrune::adv::shapes
