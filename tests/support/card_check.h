// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/card_layout.h"
#include "pdf_text.h"

#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <gtest/gtest.h>

namespace padrune::test {

// A box of the card where it lies on the PDF's page, in points.
QRectF onPage(const QRectF &cardBox, const QPageLayout &page);

// The words whose boxes have their middle inside the box, in reading order.
std::vector<PdfWord> wordsIn(const PdfText &pdf, const QRectF &box);

// The remarks of each programmed control as the card shows them: the Up remark alone in the
// short form, all three otherwise.
QStringList shownRemarks(const RockerSet &set);

enum class Remarks { Whole, MayBeShortened };

// Checks the card of the store in the PDF on that page: every word of every remark lies inside
// its control's callout, each remark on a line of its own, Up above Middle above Down; each
// callout lies inside the printable area and overlaps no other callout nor the game type box;
// an empty control's callout holds its name alone; no two words of the page overlap. Remarks
// too long for their callout may be shown shortened, ending in "…".
::testing::AssertionResult remarksInTheirCallouts(const PdfText &pdf, const ProgrammingStore &store,
                                                  const QPageLayout &page, Remarks remarks = Remarks::Whole);

}  // namespace padrune::test
