// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_commands.h"

#include "card/card.h"
#include "games/safe_file_name.h"
#include "platform/replace_file.h"
#include "store/programming_store.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace padrune {

namespace {

QString notSaved(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 could not be saved!\r\n%2").arg(QFileInfo(path).fileName(), reason);
}

// Writes the card's PDF at the path, whole or not at all; why it failed, if it did.
std::optional<QString> savePdf(const QString &path, const QByteArray &pdf)
{
    if (pdf.isEmpty())
        return notSaved(path, QStringLiteral("The PDF could not be made."));
    const platform::FileResult written = platform::replaceFile(path, pdf);
    if (!written.ok)
        return notSaved(path, written.reason);
    return std::nullopt;
}

// The system's default printer, its paper turned landscape, with the card's margins.
void setUpPrinter(QPrinter &printer, const QString &title)
{
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Padrune"));
    printer.setPageLayout(card::cardPageLayout(printer.pageLayout()));
}

// While the preview is made, the printer draws into pictures of its pages.
bool drawsPreview(QPrinter &printer)
{
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// Prints the card; why it failed, if it did.
std::optional<QString> printOn(QPrinter &printer, const card::CardLayout &layout, const QString &title)
{
    // A print to a file is a PDF as an export makes it: replaced whole or not at all, and the
    // reason said. Qt's own would leave a cut file on a full disk without a word.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return savePdf(printer.outputFileName(), card::cardPdf(layout, printer.pageLayout(), title));
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        card::paintCardPage(painter, layout);
        printed = painter.end() && printer.printerState() != QPrinter::Error;
    }
    if (printed)
        return std::nullopt;
    const QString printerName = printer.printerName();
    return QStringLiteral("The card could not be printed!\r\n%1")
        .arg(printerName.isEmpty() ? QStringLiteral("The printer did not take it.")
                                   : QStringLiteral("The printer %1 did not take it.").arg(printerName));
}

}  // namespace

card::CardInfo cardInfoToday(const QString &gameFile)
{
    return {QDate::currentDate(), QStringLiteral(PADRUNE_VERSION), QLocale(), gameFile};
}

QString printCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                  const QString &exportFolder)
{
    // Windows' print dialog does not even open without a printer: the command would do nothing.
    if (!dialogs.hasPrinter()) {
        if (dialogs.questionBox(QString::fromLatin1(kNoPrinterQuestion)))
            return exportCard(store, gameFile, dialogs, exportFolder);
        return {};
    }
    const QString title = card::cardTitle(store.GameName, gameFile);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title);
    if (!dialogs.printDialog(printer))
        return {};
    if (const std::optional<QString> failure =
            printOn(printer, card::layoutCard(store, cardInfoToday(gameFile)), title))
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
    return {};
}

void previewCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs)
{
    const QString title = card::cardTitle(store.GameName, gameFile);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title);
    const card::CardLayout layout = card::layoutCard(store, cardInfoToday(gameFile));
    std::optional<QString> failure;
    dialogs.printPreview(printer, QString::fromLatin1(kCardHelpTopic), [&](QPrinter &target) {
        if (drawsPreview(target)) {
            QPainter painter(&target);
            card::paintCardPage(painter, layout);
        } else {
            failure = printOn(target, layout, title);
        }
    });
    // Said once the preview has gone, over the editor, as after Print Card….
    if (failure)
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
}

QString exportCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs, const QString &folder)
{
    const QString title = card::cardTitle(store.GameName, gameFile);
    const QString path = dialogs.pdfFileName(QDir(folder).filePath(safeFileName(title, QStringLiteral("pdf"))));
    if (path.isEmpty())
        return {};
    const QByteArray pdf = card::cardPdf(card::layoutCard(store, cardInfoToday(gameFile)),
                                         card::cardPageLayout(card::localPaper()), title);
    if (const std::optional<QString> failure = savePdf(path, pdf)) {
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
        return {};
    }
    return QFileInfo(path).absolutePath();
}

}  // namespace padrune
