// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// A second start of the program hands the file it was given to the copy that runs, which opens
// it. The two meet on a channel of the user's own named after the single-copy lock file, so that
// the one copy that holds the lock is the one that listens: on Linux a Unix domain socket beside
// the lock (in the user's runtime folder), on Windows a named pipe named after the user, the
// session and the lock, open to the user alone. Both ends make sure that the other is the
// user's: nothing another user runs can hand over a file, nor take one.
namespace padrune::platform {

// Where the copy that holds the lock file listens.
QString handoverAddress(const QString &lockFilePath);

// The running copy's end: the names of the files that later starts hand over (absolute, the
// system's bytes) go to the receiver, as the event loop gets to them. Each is answered as soon
// as it has arrived, before the receiver opens it. At most kMaxHandoverConnections starts are
// served at once, the others wait their turn; where one cannot be taken (no descriptor left),
// the listener waits a while before it looks again, rather than spin.
class HandoverListener {
public:
    using Receiver = std::function<void(const QByteArray &path)>;

    HandoverListener(const QString &address, Receiver receiver);
    ~HandoverListener();
    HandoverListener(const HandoverListener &) = delete;
    HandoverListener &operator=(const HandoverListener &) = delete;

    // Starts to listen; false where it cannot, and problem() says why (the address is taken
    // by something that is not the user's, say).
    bool listen();
    QString problem() const;

    class Channel;

private:
    std::unique_ptr<Channel> channel_;
};

struct Handover {
    enum class Outcome { Taken, NoAnswer, Failed };
    Outcome outcome = Outcome::Failed;
    QString reason;  // Failed: why, in the system's words where it has them
};

// The starting copy's end: hands the file's name (absolute, the system's bytes) to the copy
// that listens at the address, and waits for its answer at most the time given, the event loop
// running meanwhile. On Windows the running copy may then take the foreground.
Handover handOver(const QString &address, const QByteArray &path, std::chrono::milliseconds timeout);

// How long a second start waits for the running copy.
inline constexpr std::chrono::milliseconds kHandoverTimeout{5000};

namespace detail {

// What the starting copy sends: a line that says what it is, then the name, ended by a zero
// byte (which no file name holds). The answer is one line.
inline constexpr char kHandoverGreeting[] = "Padrune hands over 1\n";
inline constexpr char kHandoverTaken[] = "taken\n";
// A name longer than any the systems have is no name: the message is refused, unread.
inline constexpr qsizetype kMaxHandedOverName = 128 * 1024;
// The starts a listener serves at once (on Windows, the pipe's one instance serves one).
inline constexpr std::size_t kMaxHandoverConnections = 16;

// The name in a complete message; empty where the message is no handover of a name, or while
// it is not complete (complete then says which).
QByteArray handedOverName(const QByteArray &message, bool *complete);

}  // namespace detail

}  // namespace padrune::platform
