// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference card of a fully programmed store: laid out, then drawn into a PDF, then written
// to disk as Export Card as PDF… writes it. The fonts are loaded before the first measurement,
// as a running program has them.

#include "card/card.h"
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

}  // namespace

BENCHMARK(cardLayout)->Unit(kUnit);
BENCHMARK(cardToPdf)->Unit(kUnit);
BENCHMARK(cardToPdfWritten)->Unit(kUnit)->UseRealTime();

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
