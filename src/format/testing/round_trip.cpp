// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "round_trip.h"

#include "format/code_page.h"
#include "format/detail/code_page_seam.h"
#include "format/line_shapes.h"

namespace padrune::adv::testing {

using namespace shapes;

// Copies only what the ADV form writes: the header fields that kHeader maps to a field, the pieces
// of the store's game line, and for each control the fields of its written form; each block
// written short is then passed to expandShortForm.
ProgrammingStore carriedFields(const ProgrammingStore &s)
{
    ProgrammingStore c;
    for (const HeaderLine &line : kHeader) {
        if (line.field)
            c.*line.field = s.*line.field;
    }
    // GameType comes from the line that gameLineOf finds, not straight from the store.
    const GameLine &game = gameLineOf(s.GameType);
    c.GameType = game.type;
    for (const GamePiece &piece : game.pieces) {
        if (piece.field)
            c.*piece.field = s.*piece.field;
    }
    for (const ControlId control : kBlockOrder) {
        const RockerSet &from = s.rocker(control);
        RockerSet &to = c.rocker(control);
        const WrittenForm form = writtenFormOf(from);
        for (const BlockLine &line : formOf(form))
            to.*line.field = from.*line.field;
        if (form == WrittenForm::Short)
            expandShortForm(to);
    }
    return c;
}

QByteArray encode(QStringView text)
{
    // A failed conversion and empty text both give empty bytes.
    return tryEncode(text).value_or(QByteArray());
}

// Keeps what useConverter returns, which the destructor hands back, so overrides must end in the
// reverse order they began.
ConverterOverride::ConverterOverride(const char *name) : previous_(detail::useConverter(name))
{}

ConverterOverride::~ConverterOverride()
{
    detail::useConverter(previous_);
}

}  // namespace padrune::adv::testing
