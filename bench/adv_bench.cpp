// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Formatting and writing the ADV file, and reading it back: a fully programmed store, the
// largest file the boxes can fill, and the writer with a game name of 1 MiB (no box makes one,
// but the writer takes whatever the store holds). A huge file is refused by the reader.

#include "format/adv_file.h"
#include "format/adv_reader.h"
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "full_store.h"
#include "store/programming_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using padrune::ProgrammingStore;

ProgrammingStore fullStore()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Falcon Strike Gold Edition");
    padrune::bench::programFully(s);
    return s;
}

ProgrammingStore hugeNameStore(qsizetype nameLength)
{
    ProgrammingStore s = fullStore();
    s.GameName = QString(nameLength, QLatin1Char('N'));
    return s;
}

void formatFull(benchmark::State &state)
{
    const ProgrammingStore s = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(*padrune::adv::tryEncode(padrune::adv::formatADV(s)));
}

void writeStore(benchmark::State &state, const ProgrammingStore &s)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("REGISTER.ADV"));
    for (auto _ : state) {
        const auto result = padrune::WriteADVFile(s, file);
        if (!result.ok)
            state.SkipWithError(result.reason.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * padrune::adv::formatADV(s).size());
}

void writeFull(benchmark::State &state)
{
    writeStore(state, fullStore());
}

// The argument is the name's length: 1 MiB, and 4 MiB to show the time grows linearly.
void formatHugeName(benchmark::State &state)
{
    const ProgrammingStore s = hugeNameStore(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(*padrune::adv::tryEncode(padrune::adv::formatADV(s)));
    state.SetBytesProcessed(state.iterations() * s.GameName.size());
}

void writeHugeName(benchmark::State &state)
{
    writeStore(state, hugeNameStore(state.range(0)));
}

// Reading is the writer's inverse and should cost about what writing does.
void readBytes(benchmark::State &state, const ProgrammingStore &s)
{
    const QByteArray bytes = *padrune::adv::tryEncode(padrune::adv::formatADV(s));
    for (auto _ : state) {
        const padrune::adv::AdvRead read = padrune::adv::readADV(bytes, QStringLiteral("REGISTER.ADV"));
        if (!read.ok)
            state.SkipWithError(read.message().toStdString().c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void readFull(benchmark::State &state)
{
    readBytes(state, fullStore());
}

// Every value as long as its box holds: the largest programming file.
void readLargest(benchmark::State &state)
{
    ProgrammingStore s = fullStore();
    s.GameName = QString(padrune::adv::shapes::maxLengthOf(&ProgrammingStore::GameName), QLatin1Char('N'));
    s.ThrottleSequence.clear();
    for (padrune::RockerSet &r : s.Rockers)
        r.Mid = QString(r.Mid.size(), QLatin1Char('m'));
    readBytes(state, s);
}

// 64 MiB of empty lines, on disk and in memory: refused, not read line by line.
QByteArray hugeFile()
{
    return QByteArray("\r\n").repeated(32 << 20);
}

void refuseHugeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("huge.adv"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(hugeFile()) != hugeFile().size())
        state.SkipWithError("could not write the file");
    out.close();
    for (auto _ : state) {
        const padrune::adv::AdvRead read = padrune::adv::readADVFile(file);
        if (read.ok)
            state.SkipWithError("the huge file was taken");
        benchmark::DoNotOptimize(read);
    }
}

void refuseHugeBytes(benchmark::State &state)
{
    const QByteArray bytes = hugeFile();
    for (auto _ : state) {
        const padrune::adv::AdvRead read = padrune::adv::readADV(bytes, QStringLiteral("huge.adv"));
        if (read.ok)
            state.SkipWithError("the huge file was taken");
        benchmark::DoNotOptimize(read);
    }
}

void readFileFull(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("REGISTER.ADV"));
    if (!padrune::WriteADVFile(fullStore(), file).ok)
        state.SkipWithError("could not write the file");
    for (auto _ : state) {
        const padrune::adv::AdvRead read = padrune::adv::readADVFile(file);
        if (!read.ok)
            state.SkipWithError(read.message().toStdString().c_str());
        benchmark::DoNotOptimize(read);
    }
}

BENCHMARK(formatFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(formatHugeName)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(writeHugeName)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(readFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(readFileFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(readLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(refuseHugeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(refuseHugeBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
