// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/card_layout.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QTransform>

class QPainter;
class QPageSize;

// The reference card: the game's programming drawn on the throttle and the stick, on one
// landscape page. Drawn from the store alone, as the ADV writer writes from it.
namespace padrune::card {

// Paints the card with the painter in card units (twips), its top left corner at the origin.
void paintCard(QPainter &painter, const CardLayout &layout);

// From card units to the pixels of a page whose printable area is that large: the card scaled
// to fit it, centred.
QTransform cardToPage(const QSizeF &printableArea);

// Paints the card on the page of the painter's device (a printer, a PDF writer, the print
// preview): its printable area starts at the device's origin.
void paintCardPage(QPainter &painter, const CardLayout &layout);

// The page of a card: landscape, with margins of at least 10 mm, at least the minimum margins
// a printer's layout holds.
QPageLayout cardPageLayout(const QPageLayout &from);
QPageLayout cardPageLayout(const QPageSize &size);
// The paper of the system's locale: Letter where the US system of measures is used, A4 elsewhere.
QPageSize localPaper();

// The card as a one-page PDF on that page, vector throughout, its fonts embedded; empty if it
// could not be made. The title goes into the PDF's information.
QByteArray cardPdf(const CardLayout &layout, const QPageLayout &page, const QString &title);

// The card as a picture of the PDF's page: the whole page at dpi dots per inch, white paper,
// the card on its printable area as the PDF has it, the picture's dots per metre set so that
// it prints at its size; in greys, as the card is. A null picture where one that large cannot
// be had.
QImage cardImage(const CardLayout &layout, const QPageLayout &page, int dpi);

}  // namespace padrune::card
