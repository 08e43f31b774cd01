// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference card of a fully programmed store: laid out, then drawn into a PDF, then written
// to disk as Export Card as PDF… writes it; its picture as a PNG file, and the kneeboard's
// pages, in memory. The fonts are loaded before the first measurement, as a running program has
// them.

#include "card/card.h"
#include "card/kneeboard.h"
#include "card/png.h"
#include "full_store.h"
#include "platform/replace_file.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace padrune;

ProgrammingStore fullStore()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Falcon 4.0: Allied Force");
    bench::programFully(s);
    return s;
}

const card::CardInfo kInfo{QDate(2026, 5, 12), QStringLiteral("1.0"), QLocale::c(), QString()};

void cardLayout(benchmark::State &state)
{
    const ProgrammingStore store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(card::layoutCard(store, kInfo));
}

void cardToPdf(benchmark::State &state)
{
    const ProgrammingStore store = fullStore();
    const QPageLayout page = card::cardPageLayout(QPageSize(QPageSize::A4));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = card::cardPdf(card::layoutCard(store, kInfo), page, store.GameName);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["PDF bytes"] = static_cast<double>(bytes);
}

void cardToPdfWritten(benchmark::State &state)
{
    const ProgrammingStore store = fullStore();
    const QPageLayout page = card::cardPageLayout(QPageSize(QPageSize::A4));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    for (auto _ : state) {
        const platform::FileResult written =
            platform::replaceFile(path, card::cardPdf(card::layoutCard(store, kInfo), page, store.GameName));
        if (!written.ok)
            state.SkipWithError(written.reason.toStdString().c_str());
    }
}

constexpr auto kUnit = benchmark::kMicrosecond;

// The card's picture as padrune --card writes it, at 300 dpi: laid out, painted, encoded.
void cardToPng(benchmark::State &state)
{
    const ProgrammingStore store = fullStore();
    const QPageLayout page = card::cardPageLayout(QPageSize(QPageSize::A4));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray png = card::pngBytes(card::cardImage(card::layoutCard(store, kInfo), page, 300));
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["PNG bytes"] = static_cast<double>(bytes);
}

// A kneeboard's set of four pages: each laid out, painted and encoded.
void kneeboardSet(benchmark::State &state, card::KneeboardTheme theme, QSize size)
{
    const ProgrammingStore store = fullStore();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const card::KneeboardPage page : card::kKneeboardPages) {
            const QByteArray png =
                card::pngBytes(card::kneeboardImage(card::layoutKneeboard(store, QString(), page, size), theme));
            bytes += png.size();
            benchmark::DoNotOptimize(png.constData());
        }
    }
    state.counters["PNG bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(cardLayout)->Unit(kUnit);
BENCHMARK(cardToPdf)->Unit(kUnit);
BENCHMARK(cardToPdfWritten)->Unit(kUnit)->UseRealTime();
BENCHMARK(cardToPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(kneeboardSet, day, card::KneeboardTheme::Day, card::kKneeboardSize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(kneeboardSet, night, card::KneeboardTheme::Night, card::kKneeboardSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(kneeboardSet, nightLarge, card::KneeboardTheme::Night, card::kLargeKneeboardSize)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The fonts found and loaded once, as in a program that has shown its windows.
    benchmark::DoNotOptimize(card::layoutCard(fullStore(), kInfo));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
