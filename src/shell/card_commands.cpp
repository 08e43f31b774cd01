// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_commands.h"

#include "card/card.h"
#include "card/kneeboard.h"
#include "card/png.h"
#include "games/game_file.h"
#include "games/safe_file_name.h"
#include "platform/replace_file.h"
#include "store/programming_store.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace padrune {

namespace {

// Only the file's name, without its folder, goes into the first line; the reason follows on a line
// of its own.
QString notSaved(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 could not be saved!\r\n%2").arg(QFileInfo(path).fileName(), reason);
}

// Writes the card's PDF at the path, whole or not at all; why it failed, if it did.
std::optional<QString> savePdf(const QString &path, const QByteArray &pdf,
                               platform::LinkAtPath links = platform::LinkAtPath::Follow)
{
    // An empty array means the PDF could not be made. Nothing is written then, so a file already
    // at the path stays as it was.
    if (pdf.isEmpty())
        return notSaved(path, QStringLiteral("The PDF could not be made."));
    // Both the access rule and the link rule go to replaceFile unchanged, and its reason is shown
    // as it comes.
    const platform::FileResult written = platform::replaceFile(path, pdf, platform::FileAccess::AsBefore, links);
    if (!written.ok)
        return notSaved(path, written.reason);
    // nullopt is success: callers treat a value as the failure to show.
    return std::nullopt;
}

// The system's default printer, its paper turned landscape, with the card's margins.
void setUpPrinter(QPrinter &printer, const QString &title)
{
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Padrune"));
    // cardPageLayout is given the printer's own layout and returns the one the card is printed
    // with.
    printer.setPageLayout(card::cardPageLayout(printer.pageLayout()));
}

// While the preview is made, the printer draws into pictures of its pages.
bool drawsPreview(QPrinter &printer)
{
    // A printer without a paint engine counts as not drawing a preview. So does any engine other
    // than Picture, such as a real print started from the preview window.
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
    // A painter that cannot begin on the printer draws nothing and goes straight to the failure
    // text.
    bool printed = painter.begin(&printer);
    if (printed) {
        card::paintCardPage(painter, layout);
        // Drawing can succeed and the printer still refuse the job, so both end() and the
        // printer's state are checked.
        printed = painter.end() && printer.printerState() != QPrinter::Error;
    }
    if (printed)
        return std::nullopt;
    // Without a printer name the sentence names none: "The printer did not take it."
    const QString printerName = printer.printerName();
    return QStringLiteral("The card could not be printed!\r\n%1")
        .arg(printerName.isEmpty() ? QStringLiteral("The printer did not take it.")
                                   : QStringLiteral("The printer %1 did not take it.").arg(printerName));
}

}  // namespace

card::CardInfo cardInfoToday(const QString &gameFile)
{
    // The date is read at each call, so a card made after midnight carries the new day. The
    // version comes from the PADRUNE_VERSION build macro.
    return {QDate::currentDate(), QStringLiteral(PADRUNE_VERSION), QLocale(), gameFile};
}

// The result is empty on every print path. It is a folder only when the user took the offer to
// export instead and the export succeeded.
QString printCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                  const QString &exportFolder)
{
    // Windows' print dialog does not even open without a printer: the command would do nothing.
    if (!dialogs.hasPrinter()) {
        // Yes to the offer runs the export with the same folder. No leaves the command without
        // doing anything.
        if (dialogs.offerBox(QString::fromLatin1(kNoPrinterQuestion)))
            return exportCard(store, gameFile, dialogs, exportFolder);
        return {};
    }
    const QString title = card::cardTitle(store.GameName, gameFile);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title);
    if (!dialogs.printDialog(printer))
        return {};
    // The card is laid out only after the dialog is accepted, so a cancelled dialog costs no
    // layout.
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
    // The layout is made once, before the preview opens, and is shared by every redraw and by a
    // print from the preview.
    const card::CardLayout layout = card::layoutCard(store, cardInfoToday(gameFile));
    // Only a print from the preview sets this. Redraws of the preview leave it as it was.
    std::optional<QString> failure;
    dialogs.printPreview(printer, QString::fromLatin1(kCardHelpTopic), [&](QPrinter &target) {
        if (drawsPreview(target)) {
            QPainter painter(&target);
            card::paintCardPage(painter, layout);
        } else {
            // A print started from the preview goes through printOn, so a print to a PDF file
            // there is also written whole or not at all.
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
    // The proposed name is the card's title made safe as a file name, in the given folder with a
    // pdf extension.
    const QString path = dialogs.pdfFileName(QDir(folder).filePath(safeFileName(title, QStringLiteral("pdf"))));
    if (path.isEmpty())
        return {};
    // Unlike printing, the page comes from the local paper size, not from a printer's layout.
    const QByteArray pdf = card::cardPdf(card::layoutCard(store, cardInfoToday(gameFile)),
                                         card::cardPageLayout(card::localPaper()), title);
    if (const std::optional<QString> failure = savePdf(path, pdf)) {
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
        return {};
    }
    // The folder of the saved file is returned for the next export: "C:/Cards/x.pdf" gives
    // "C:/Cards". A cancel or a failure returns empty.
    return QFileInfo(path).absolutePath();
}

namespace {

QString pictureNotMade()
{
    // The text is looked up in the "CardCommands" context, like the other texts in this file.
    return QCoreApplication::translate("CardCommands", "The picture could not be made.");
}

// What follows the stem in a kneeboard page's name: its number, so that the names sort in page
// order, and what it shows. The same in every language, for scripts.
QString pageSuffix(card::KneeboardPage page, bool night)
{
    // The page's enum value is the index into these names, so the page order and the name order
    // must match.
    static const std::array<QString, 4> kPageNames{QStringLiteral("up"), QStringLiteral("middle"),
                                                   QStringLiteral("down"), QStringLiteral("throttle")};
    const auto index = std::size_t(page);
    // Day page 0 gives "-1-up.png", and night page 0 gives "-night-1-up.png". The leading dash
    // comes first either way.
    return QStringLiteral("%1-%2-%3.png")
        .arg(night ? QStringLiteral("-night") : QString())
        .arg(index + 1)
        .arg(kPageNames[index]);
}

// The versions asked for, day first.
std::vector<card::KneeboardTheme> themesOf(bool day, bool night)
{
    // With neither version asked for, the list is empty, and then so are the file names and the
    // pages.
    std::vector<card::KneeboardTheme> themes;
    if (day)
        themes.push_back(card::KneeboardTheme::Day);
    if (night)
        themes.push_back(card::KneeboardTheme::Night);
    return themes;
}

// Why a name in the folder may not be written, before anything is: a link not to be followed,
// or anything but a regular file.
std::optional<QString> takenName(const QString &path, platform::LinkAtPath links)
{
    const QFileInfo place(path);
    const QString shown = QDir::toNativeSeparators(path);
    // With LinkAtPath::Follow, a link to a regular file passes, since QFileInfo::isFile looks
    // through links.
    if (place.isSymLink() && links == platform::LinkAtPath::Refuse)
        return QCoreApplication::translate("CardCommands",
                                           "%1 is a link, which is not followed; only a regular file is replaced.")
            .arg(shown);
    // exists() is false for a link whose target is gone, hence the isSymLink test. Such a link, a
    // folder or a device is refused even when links are followed.
    if ((place.exists() || place.isSymLink()) && !place.isFile())
        return QCoreApplication::translate("CardCommands", "%1 is no regular file; only a regular file is replaced.")
            .arg(shown);
    return std::nullopt;
}

}  // namespace

QImage cardPicture(const ProgrammingStore &store, const QString &gameFile, int dpi)
{
    return card::cardImage(card::layoutCard(store, cardInfoToday(gameFile)), card::cardPageLayout(card::localPaper()),
                           dpi);
}

// This does what exportCard does without any dialog, for a caller that names the path and chooses
// how links are treated.
std::optional<QString> writeCardPdf(const ProgrammingStore &store, const QString &gameFile, const QString &path,
                                    platform::LinkAtPath links)
{
    const QByteArray pdf =
        card::cardPdf(card::layoutCard(store, cardInfoToday(gameFile)), card::cardPageLayout(card::localPaper()),
                      card::cardTitle(store.GameName, gameFile));
    return savePdf(path, pdf, links);
}

std::optional<QString> writeCardPicture(const ProgrammingStore &store, const QString &gameFile, const QString &path,
                                        int dpi, platform::LinkAtPath links)
{
    // An empty PNG means the picture could not be made. Nothing is written, so an existing file
    // stays.
    const QByteArray png = card::pngBytes(cardPicture(store, gameFile, dpi));
    if (png.isEmpty())
        return notSaved(path, pictureNotMade());
    const platform::FileResult written = platform::replaceFile(path, png, platform::FileAccess::AsBefore, links);
    if (!written.ok)
        return notSaved(path, written.reason);
    return std::nullopt;
}

QStringList kneeboardFileNames(const ProgrammingStore &store, const QString &gameFile, bool day, bool night)
{
    // Cut, where it is long, to leave room for the longest of the names after it.
    QString longest;
    // The longest suffix is measured in UTF-8 bytes over the night names, which carry "-night" and
    // so are the longer ones.
    for (const card::KneeboardPage page : card::kKneeboardPages) {
        const QString suffix = pageSuffix(page, true);
        if (suffix.toUtf8().size() > longest.toUtf8().size())
            longest = suffix;
    }
    // The longest suffix, less its leading dash, goes in as the extension, so the name is cut to
    // leave room for it. Then as many characters as the whole suffix has are chopped off the end,
    // which leaves the stem every page name starts with.
    const QString stem =
        safeFileName(card::cardTitle(store.GameName, gameFile), longest.mid(1)).chopped(longest.size());
    QStringList names;
    // The names come day first, each version in page order. writeKneeboard builds its pages in
    // this same order and pairs names[i] with pages[i].
    for (const card::KneeboardTheme theme : themesOf(day, night)) {
        for (const card::KneeboardPage page : card::kKneeboardPages)
            names.append(stem + pageSuffix(page, theme == card::KneeboardTheme::Night));
    }
    return names;
}

std::optional<QString> writeKneeboard(const ProgrammingStore &store, const QString &gameFile, const QString &folder,
                                      QSize size, bool day, bool night, platform::LinkAtPath links)
{
    const QStringList names = kneeboardFileNames(store, gameFile, day, night);
    // Asking for neither version writes nothing and reports no failure.
    if (names.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    const QFileInfo place(folder);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    // The folder is checked before any page is made. A failure here is reported under the first
    // page's name.
    if (!place.exists())
        return notSaved(names.front(),
                        QCoreApplication::translate("CardCommands", "The folder %1 does not exist.").arg(shownFolder));
    if (!place.isDir())
        return notSaved(names.front(),
                        QCoreApplication::translate("CardCommands", "%1 is no folder.").arg(shownFolder));
    // Every name is checked before anything is written, so one refused name leaves every file as
    // it was.
    for (const QString &name : names) {
        if (const std::optional<QString> taken = takenName(dir.filePath(name), links))
            return notSaved(name, *taken);
    }

    // Every page made first: a page that cannot be made leaves every file as it was.
    std::vector<QByteArray> pages;
    for (const card::KneeboardTheme theme : themesOf(day, night)) {
        for (const card::KneeboardPage page : card::kKneeboardPages) {
            pages.push_back(
                card::pngBytes(card::kneeboardImage(card::layoutKneeboard(store, gameFile, page, size), theme)));
            if (pages.back().isEmpty())
                return notSaved(names[qsizetype(pages.size() - 1)], pictureNotMade());
        }
    }
    // Files are replaced in order. A failure partway leaves the earlier files replaced and the
    // later ones untouched.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const platform::FileResult written =
            platform::replaceFile(dir.filePath(names[i]), pages[std::size_t(i)], platform::FileAccess::AsBefore, links);
        if (!written.ok)
            return notSaved(names[i], written.reason);
    }
    return std::nullopt;
}

QString exportCardPicture(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                          const QString &folder)
{
    QStringList resolutions;
    // The offered choice starts at the first resolution and moves to kCardPictureDpi's place when
    // that value is in the list.
    int offered = 0;
    for (std::size_t i = 0; i < kCardPictureDpis.size(); ++i) {
        resolutions.append(QCoreApplication::translate("CardCommands", "%1 dpi").arg(kCardPictureDpis[i]));
        if (kCardPictureDpis[i] == kCardPictureDpi)
            offered = int(i);
    }
    const int chosen =
        dialogs.itemBox(QCoreApplication::translate("CardCommands", "Resolution of the picture:"),
                        QCoreApplication::translate("CardCommands", "Export Card as Picture"), resolutions, offered);
    // A negative choice means the box was cancelled.
    if (chosen < 0)
        return {};
    const QString title = card::cardTitle(store.GameName, gameFile);
    QString proposed = QDir(folder).filePath(safeFileName(title, QStringLiteral("png")));
    QString path;
    for (;;) {
        path = dialogs.saveFileName(QCoreApplication::translate("CardCommands", "Export Card as Picture"), proposed,
                                    QCoreApplication::translate("CardCommands", "PNG pictures (*.png)"));
        if (path.isEmpty())
            return {};
        // A name without an extension gets ".png" before the replace question, so that the
        // question is about the file that will really be written.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".png");
        if (mayReplace(dialogs, path))
            break;
        // When the user declines to replace, the dialog opens again with the chosen path proposed.
        proposed = path;
    }
    if (const std::optional<QString> failure =
            writeCardPicture(store, gameFile, path, kCardPictureDpis[std::size_t(chosen)], platform::LinkAtPath::Follow)) {
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
        return {};
    }
    return QFileInfo(path).absolutePath();
}

QString exportKneeboard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                        const QString &folder)
{
    const QString title = QCoreApplication::translate("CardCommands", "Export Kneeboard");
    const QString chosenFolder = dialogs.folderName(title, folder);
    if (chosenFolder.isEmpty())
        return {};
    // The sizes follow the order of the names offered, so the chosen index selects both.
    const std::array<QSize, 2> sizes{card::kKneeboardSize, card::kLargeKneeboardSize};
    QStringList sizeNames;
    for (const QSize size : sizes)
        sizeNames.append(QCoreApplication::translate("CardCommands", "%1 \u00d7 %2 pixels").arg(size.width()).arg(size.height()));
    const int chosen = dialogs.itemBox(QCoreApplication::translate("CardCommands", "Size of the pages:"), title,
                                       sizeNames, 0);
    if (chosen < 0)
        return {};
    QStringList existing;
    // Both versions are checked, since both are written below. Every page name already in the
    // folder is listed in the question.
    for (const QString &name : kneeboardFileNames(store, gameFile, true, true)) {
        if (QFileInfo::exists(QDir(chosenFolder).filePath(name)))
            existing.append(name);
    }
    if (!existing.isEmpty() &&
        !dialogs.questionBox(QCoreApplication::translate("CardCommands",
                                                         "%1 already holds %2 of these pages (%3).\r\nReplace them?")
                                 .arg(QDir::toNativeSeparators(chosenFolder))
                                 .arg(existing.size())
                                 .arg(existing.join(QStringLiteral(", ")))))
        return {};
    if (const std::optional<QString> failure = writeKneeboard(store, gameFile, chosenFolder, sizes[std::size_t(chosen)],
                                                              true, true, platform::LinkAtPath::Follow)) {
        dialogs.messageBox(*failure, ui::MessageIcon::Critical);
        return {};
    }
    // The chosen folder is returned for the next export; a cancel or a failure returns empty.
    return chosenFolder;
}

}  // namespace padrune
