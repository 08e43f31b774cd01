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

// The running copy's end. A later start hands over the name of a file (absolute, the system's
// bytes); the check, where given, says at once whether the running copy can open it (empty
// where it can, else why not), and the start hears that answer. A file the start is told it can
// open goes to the receiver, as the event loop gets to it, only once the start has said that it
// is still there to hear so: one that gave up waiting (and told its user so) has nothing opened
// behind its back. At most kMaxHandoverConnections starts are served at once, the others wait
// their turn; where one cannot be taken (no descriptor left), the listener waits a while before
// it looks again, rather than spin.
class HandoverListener {
public:
    using Receiver = std::function<void(const QByteArray &path)>;
    using Check = std::function<QString(const QByteArray &path)>;

    HandoverListener(const QString &address, Receiver receiver, Check check = {});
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
    // Taken: the running copy opens the file. Refused: it cannot (reason: why, as it said).
    enum class Outcome { Taken, Refused, NoAnswer, Failed };
    Outcome outcome = Outcome::Failed;
    QString reason;  // Refused, Failed: why, in the system's words where it has them
};

// The starting copy's end: hands the file's name (absolute, the system's bytes) to the copy
// that listens at the address, and waits for its answer at most the time given, the event loop
// running meanwhile; on a Yes, tells it that the start is still there, so that it opens the
// file. On Windows the running copy may then take the foreground.
Handover handOver(const QString &address, const QByteArray &path, std::chrono::milliseconds timeout);

// How long a second start waits for the running copy.
inline constexpr std::chrono::milliseconds kHandoverTimeout{5000};

namespace detail {

// What the starting copy sends: a line that says what it is, then the name, ended by a zero
// byte (which no file name holds). The answer is one line: taken, or refused with the reason
// after a tab. After "taken", the start says "open it" while it still waits, and only then is
// the file opened.
inline constexpr char kHandoverGreeting[] = "Padrune hands over 2\n";
inline constexpr char kHandoverTaken[] = "taken\n";
inline constexpr char kHandoverRefused[] = "refused\t";
inline constexpr char kHandoverOpenIt[] = "open it\n";
// The longest answer, a refusal's reason cut to fit.
inline constexpr qsizetype kMaxHandoverAnswer = 1024;
// A name longer than any the systems have is no name: the message is refused, unread.
inline constexpr qsizetype kMaxHandedOverName = 128 * 1024;
// The starts a listener serves at once (on Windows, the pipe's one instance serves one).
inline constexpr std::size_t kMaxHandoverConnections = 16;

// The name in a complete message; empty where the message is no handover of a name, or while
// it is not complete (complete then says which).
QByteArray handedOverName(const QByteArray &message, bool *complete);

// The answer that refuses a file for the reason: one line, no longer than kMaxHandoverAnswer.
QByteArray refusalAnswer(const QString &reason);

// What an answer received so far says.
struct HandoverAnswer {
    enum class Kind { NotYetComplete, Taken, Refused, Nonsense };
    Kind kind = Kind::NotYetComplete;
    QString reason;  // Refused
};
HandoverAnswer handoverAnswer(const QByteArray &received);

}  // namespace detail

}  // namespace padrune::platform
