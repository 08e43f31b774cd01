// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/read_file.h"

#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <functional>

class QObject;

namespace padrune::platform {

// The program's executable file name without its extension.
QString executableBaseName();

// Call first thing in main, before anything opens a file: where standard input, output or
// error was closed by whoever started the program, the null device takes its number, so that no
// file opened later does and with it what is written to the stream, or read from it. The stream
// stays closed to the program: streamLeadsSomewhere() says so, and standard input reads as
// closed. Nothing on Windows, where files are opened as handles and never take the runtime's
// numbers of the streams.
void holdStandardStreams();

// A line on standard error, after the program's name, as command-line programs say things.
// A line that cannot be written is not lost silently: exitStatus() makes the status 1.
void tellStandardError(const QString &text);

// The status the program ends with: status, or lostStatus where something it wrote to standard
// output or standard error was lost on the way (a full disk, a closed pipe), as command-line
// programs have it (1; a command on files has 2). A lost standard output is said on standard
// error, after programName. A stream that leads nowhere (closed, or a Windows program's without
// a console) loses nothing here (see lostToClosedStreams). Call it last, after the last write.
int exitStatus(int status, const QString &programName, int lostStatus = 1);

// Whether what a command on files has for standard output (output) or standard error (error)
// would go nowhere, its stream closed: for such a command, whose output is the point of it, it
// is lost, which a lost standard output says on standard error as exitStatus() says a write
// error. Call it before writing.
bool lostToClosedStreams(bool output, bool error, const QString &programName);

// Whether what the program prints on standard output and error reaches the user. A Windows
// program with windows has no console of its own: its output goes where it was redirected, or
// else to the console of the program that started it (a command prompt), which it joins here.
// False where it has neither (started from Explorer or a shortcut).
bool standardStreamsReachUser();

// Writes the bytes on standard output as they are, after what was written there before: on
// Windows the stream is switched to binary first, so that a file's CR LF does not become
// CR CR LF. A failure leaves the stream's error mark, which exitStatus() reads.
void writeStandardOutputBytes(QByteArrayView bytes);

// Reads standard input to its end, byte for byte (on Windows in binary mode, so that CR LF stays
// CR LF), as readRegularFile reads a file: at most maxBytes, TooLarge beyond them, Failed with the
// system's reason. No folder.
FileRead readStandardInput(qint64 maxBytes);

// Whether the stream (stdout or stderr) has somewhere to go: open, and on Windows a handle the
// program was given or joined.
bool streamLeadsSomewhere(std::FILE *stream);

// Shows a command line's answer to a user who has no console to read it in, as a box of the
// system's own (the program's windows are not up yet); error marks a complaint.
void showAnswerInABox(const QString &text, bool error);

// Before the application object is made: tells Qt's platform plugin the DPI awareness the
// program's manifest gives the process (per monitor), which Qt would otherwise try to change to
// the newer per-monitor version 2 and, where the system lacks that (Wine 8, Windows before 10
// version 1703), complain in its log. Nothing where QT_QPA_PLATFORM names a platform, and on
// Linux.
void keepDpiAwarenessOfManifest();

// Hands a request from outside to end the program (on POSIX SIGTERM, SIGHUP and SIGINT: a
// logout, a shutdown, kill, Ctrl+C) to handler on context's thread, from its event loop, so that
// the program ends as its Exit does instead of dying where it stands. Call once, with the event
// loop's thread. Nothing on Windows, where the end of a session reaches the windows themselves.
void onTerminationRequest(QObject *context, std::function<void()> handler);

}  // namespace padrune::platform
