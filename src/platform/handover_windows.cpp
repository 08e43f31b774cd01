// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handover.h"
#include "platform/file_name.h"
#include "platform/system_error.h"
#include "platform/unique_handle.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWinEventNotifier>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <windows.h>

// After windows.h, which it needs.
#include <sddl.h>

namespace padrune::platform {

namespace {

using detail::kHandoverGreeting;
using detail::kHandoverOpenIt;

// Between two Windows ends alone: the running copy says it has read the start's word, and a
// start that heard a refusal says so, so that neither end waits for the other's closing.
constexpr char kWordRead[] = "read\n";
constexpr char kHeard[] = "heard\n";
using detail::kHandoverTaken;
using detail::kMaxHandedOverName;

// The security id of the user a process runs as; empty where it cannot be had.
std::vector<BYTE> userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    const SID *sid = static_cast<SID *>(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid);
    const DWORD length = ::GetLengthSid(const_cast<SID *>(sid));
    const BYTE *bytes = reinterpret_cast<const BYTE *>(sid);
    return std::vector<BYTE>(bytes, bytes + length);
}

const std::vector<BYTE> &theUser()
{
    static const std::vector<BYTE> user = userOf(::GetCurrentProcess());
    return user;
}

bool isTheUser(PSID sid)
{
    const std::vector<BYTE> &user = theUser();
    return sid && !user.empty() && ::EqualSid(sid, const_cast<BYTE *>(user.data()));
}

QString sidText(const std::vector<BYTE> &sid)
{
    wchar_t *text = nullptr;
    if (sid.empty() || !::ConvertSidToStringSidW(const_cast<BYTE *>(sid.data()), &text))
        return QStringLiteral("unknown");
    const QString out = QString::fromWCharArray(text);
    ::LocalFree(text);
    return out;
}

// Whether the process runs as the user.
bool runsAsTheUser(ULONG pid)
{
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process)
        return false;
    std::vector<BYTE> user = userOf(process.get());
    return !user.empty() && isTheUser(user.data());
}

// Whether the program at the other end of the pipe runs as the user: the client that connected
// to the listener, or the server a start connected to (one another user made first under the
// name is not the user's).
// Whether the process at the pipe's other end has ended: a start that gave up and went. Its
// closed end does not always end a read that waits on it (under Wine it does not).
bool clientHasGone(HANDLE pipe)
{
    ULONG pid = 0;
    if (!::GetNamedPipeClientProcessId(pipe, &pid))
        return true;
    const UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    return !process || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

bool clientIsTheUser(HANDLE pipe)
{
    ULONG pid = 0;
    return ::GetNamedPipeClientProcessId(pipe, &pid) && runsAsTheUser(pid);
}

bool serverIsTheUser(HANDLE pipe, ULONG *pid)
{
    return ::GetNamedPipeServerProcessId(pipe, pid) && runsAsTheUser(*pid);
}

}  // namespace

QString handoverAddress(const QString &lockFilePath)
{
    // The user and the session in the name, so that each user's copy in each session has a pipe
    // of its own; the lock file's path, as Windows compares names, so that the copy holding that
    // lock is the one found.
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    const QByteArray lock = QDir::cleanPath(QDir::fromNativeSeparators(lockFilePath)).toLower().toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(lock, QCryptographicHash::Sha256).toHex().left(16));
    return QStringLiteral("\\\\.\\pipe\\Padrune-%1-%2-%3").arg(sidText(theUser())).arg(session).arg(hash);
}

// One instance of a named pipe, served as the event loop gets to it: listening, reading a
// start's message, answering, reading the start's word that it still waits (after a Yes), then
// waiting for the start to go before the next one comes.
class HandoverListener::Channel : public QObject {
public:
    Channel(const QString &address, Receiver receiver, Check check)
        : address_(address), receiver_(std::move(receiver)), check_(std::move(check))
    {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, &Channel::restart);
    }

    ~Channel() override
    {
        if (notifier_)
            notifier_->setEnabled(false);
        stopIo();
    }

    bool listen()
    {
        // The user alone may open it, and only on this machine.
        const QString sddl = QStringLiteral("D:P(A;;GA;;;%1)").arg(sidText(theUser()));
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (theUser().empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(sddl), SDDL_REVISION_1,
                                                                                         &descriptor, nullptr)) {
            problem = QStringLiteral("the user's security cannot be told (%1)").arg(windowsErrorText(::GetLastError()));
            return false;
        }
        SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
        pipe_.reset(::CreateNamedPipeW(
            wide(address_), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096, 0,
            &security));
        const DWORD error = ::GetLastError();
        ::LocalFree(descriptor);
        if (!pipe_) {
            problem = QStringLiteral("cannot listen at %1 (%2)").arg(address_, windowsErrorText(error));
            return false;
        }
        event_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!event_) {
            problem = QStringLiteral("cannot listen at %1 (%2)").arg(address_, windowsErrorText(::GetLastError()));
            return false;
        }
        io_.hEvent = event_.get();
        notifier_ = new QWinEventNotifier(event_.get(), this);
        connect(notifier_, &QWinEventNotifier::activated, this, &Channel::step);
        startListening();
        return true;
    }

    QString problem;

private:
    enum class State { Listening, Reading, Answering, WaitingForTheWord, Acknowledging, WaitingForTheEnd };

    void startListening()
    {
        state_ = State::Listening;
        received_.clear();
        ::ResetEvent(event_.get());
        io_.Internal = io_.InternalHigh = 0;
        io_.Offset = io_.OffsetHigh = 0;
        if (::ConnectNamedPipe(pipe_.get(), &io_))
            ::SetEvent(event_.get());
        else if (::GetLastError() == ERROR_PIPE_CONNECTED)
            ::SetEvent(event_.get());
        pending_ = true;
    }

    void startReading()
    {
        state_ = State::Reading;
        piece_.resize(4096);
        ::ResetEvent(event_.get());
        if (!::ReadFile(pipe_.get(), piece_.data(), DWORD(piece_.size()), nullptr, &io_) &&
            ::GetLastError() != ERROR_IO_PENDING && ::GetLastError() != ERROR_MORE_DATA)
            ::SetEvent(event_.get());
        pending_ = true;
    }

    void step()
    {
        DWORD count = 0;
        const bool ok = ::GetOverlappedResult(pipe_.get(), &io_, &count, FALSE);
        const DWORD error = ok ? ERROR_SUCCESS : ::GetLastError();
        if (!ok && error == ERROR_IO_INCOMPLETE)
            return;
        pending_ = false;
        switch (state_) {
        case State::Listening:
            if ((!ok && error != ERROR_PIPE_CONNECTED) || !clientIsTheUser(pipe_.get())) {
                restart();
                return;
            }
            // A start that says nothing is let go, so that none can hold the pipe.
            deadline_.start(kHandoverTimeout);
            startReading();
            return;
        case State::Reading: {
            if (!ok && error != ERROR_MORE_DATA) {
                restart();
                return;
            }
            received_.append(piece_.constData(), qsizetype(count));
            bool complete = false;
            name_ = detail::handedOverName(received_, &complete);
            if (!complete) {
                startReading();
                return;
            }
            // A start gone meanwhile gave up and told its user so: nothing is answered or opened
            // (an answer to a closed end is not always refused at once: under Wine it waits).
            if (name_.isEmpty() || clientHasGone(pipe_.get())) {
                restart();
                return;
            }
            const QString refusal = check_ ? check_(name_) : QString();
            if (!refusal.isEmpty())
                name_.clear();
            answer_ = refusal.isEmpty() ? QByteArray(kHandoverTaken) : detail::refusalAnswer(refusal);
            state_ = State::Answering;
            ::ResetEvent(event_.get());
            if (!::WriteFile(pipe_.get(), answer_.constData(), DWORD(answer_.size()), nullptr, &io_) &&
                ::GetLastError() != ERROR_IO_PENDING)
                ::SetEvent(event_.get());
            pending_ = true;
            return;
        }
        case State::Answering:
            if (!ok || clientHasGone(pipe_.get())) {
                restart();
                return;
            }
            // Disconnecting now would throw the answer away unread: the start says "open it"
            // after a Yes, or closes its end, which the next read sees.
            received_.clear();
            startReading();
            state_ = name_.isEmpty() ? State::WaitingForTheEnd : State::WaitingForTheWord;
            return;
        case State::WaitingForTheWord: {
            // A start gone before its word gave up waiting, and told its user so: nothing is
            // opened.
            const bool stillThere = ok && QByteArrayView(piece_.constData(), qsizetype(count)) == QByteArrayView(kHandoverOpenIt);
            if (!stillThere) {
                restart();
                return;
            }
            // The start holds its end open until it hears the word was read: a pipe closed at
            // once may take the word along unread (under Wine it does).
            state_ = State::Acknowledging;
            ::ResetEvent(event_.get());
            if (!::WriteFile(pipe_.get(), kWordRead, DWORD(sizeof(kWordRead) - 1), nullptr, &io_) &&
                ::GetLastError() != ERROR_IO_PENDING)
                ::SetEvent(event_.get());
            pending_ = true;
            return;
        }
        case State::Acknowledging: {
            const QByteArray name = std::exchange(name_, QByteArray());
            restart();
            receiver_(name);
            return;
        }
        case State::WaitingForTheEnd:
            restart();
            return;
        }
    }

    void stopIo()
    {
        if (pending_ && pipe_) {
            ::CancelIoEx(pipe_.get(), &io_);
            DWORD count = 0;
            ::GetOverlappedResult(pipe_.get(), &io_, &count, TRUE);
            pending_ = false;
        }
    }

    void restart()
    {
        deadline_.stop();
        stopIo();
        ::DisconnectNamedPipe(pipe_.get());
        name_.clear();
        startListening();
    }

    QString address_;
    Receiver receiver_;
    Check check_;
    UniqueHandle pipe_;
    UniqueHandle event_;
    OVERLAPPED io_{};
    bool pending_ = false;
    QWinEventNotifier *notifier_ = nullptr;
    State state_ = State::Listening;
    QByteArray piece_;
    QByteArray received_;
    QByteArray name_;
    QByteArray answer_;
    QTimer deadline_;
};

HandoverListener::HandoverListener(const QString &address, Receiver receiver, Check check)
    : channel_(std::make_unique<Channel>(address, std::move(receiver), std::move(check)))
{}

HandoverListener::~HandoverListener() = default;

bool HandoverListener::listen()
{
    return channel_->listen();
}

QString HandoverListener::problem() const
{
    return channel_->problem;
}

namespace {

// One overlapped write or read on the pipe, waited for in the event loop until the deadline.
// False with the error (WAIT_TIMEOUT at the deadline).
bool transfer(HANDLE pipe, bool write, QByteArray &data, const QDeadlineTimer &deadline, DWORD *error)
{
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED io{};
    io.hEvent = event.get();
    const BOOL started = write ? ::WriteFile(pipe, data.constData(), DWORD(data.size()), nullptr, &io)
                               : ::ReadFile(pipe, data.data(), DWORD(data.size()), nullptr, &io);
    if (!started && ::GetLastError() != ERROR_IO_PENDING) {
        *error = ::GetLastError();
        return false;
    }
    QEventLoop loop;
    QWinEventNotifier done(event.get());
    QObject::connect(&done, &QWinEventNotifier::activated, &loop, &QEventLoop::quit);
    QTimer late;
    late.setSingleShot(true);
    QObject::connect(&late, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (::WaitForSingleObject(event.get(), 0) != WAIT_OBJECT_0) {
        late.start(std::max<qint64>(deadline.remainingTime(), 0));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    DWORD count = 0;
    if (!::GetOverlappedResult(pipe, &io, &count, FALSE)) {
        *error = ::GetLastError();
        if (*error == ERROR_IO_INCOMPLETE) {
            ::CancelIoEx(pipe, &io);
            ::GetOverlappedResult(pipe, &io, &count, TRUE);
            *error = WAIT_TIMEOUT;
        }
        return false;
    }
    if (!write)
        data.resize(qsizetype(count));
    return true;
}

}  // namespace

Handover handOver(const QString &address, const QByteArray &path, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    UniqueHandle pipe;
    for (;;) {
        pipe.reset(::CreateFileW(wide(address), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe)
            break;
        const DWORD error = ::GetLastError();
        if (error != ERROR_PIPE_BUSY)
            return {Handover::Outcome::Failed,
                    QStringLiteral("nothing takes files at %1 (%2)").arg(address, windowsErrorText(error))};
        // Another start is being served: its turn first, until the deadline. Events go on
        // meanwhile, as while the pipe is read and written: a listener in this very process (as in
        // a test) lets the other start go only in its event loop.
        if (deadline.hasExpired())
            return {Handover::Outcome::NoAnswer, {}};
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ::WaitNamedPipeW(wide(address), DWORD(std::clamp<qint64>(deadline.remainingTime(), 1, 20)));
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    ::SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr);
    ULONG server = 0;
    if (!serverIsTheUser(pipe.get(), &server))
        return {Handover::Outcome::Failed,
                QStringLiteral("the program that answers at %1 is not the user's").arg(address)};
    // The running copy comes to the front: the one program that may give it the foreground is
    // this one, which the user has just started.
    ::AllowSetForegroundWindow(server);

    QByteArray message = QByteArray(kHandoverGreeting) + path + '\0';
    QByteArray answer(detail::kMaxHandoverAnswer, '\0');
    DWORD error = ERROR_SUCCESS;
    if (!transfer(pipe.get(), true, message, deadline, &error) ||
        !transfer(pipe.get(), false, answer, deadline, &error)) {
        if (error == WAIT_TIMEOUT)
            return {Handover::Outcome::NoAnswer, {}};
        return {Handover::Outcome::Failed, windowsErrorText(error)};
    }
    const detail::HandoverAnswer heard = detail::handoverAnswer(answer);
    if (heard.kind == detail::HandoverAnswer::Kind::Refused) {
        // Heard: the running copy may let the pipe go for the next start. Said rather than left
        // to the closing, which a pending read does not always see (under Wine it does not).
        QByteArray bye(kHeard);
        transfer(pipe.get(), true, bye, deadline, &error);
        return {Handover::Outcome::Refused, heard.reason};
    }
    if (heard.kind != detail::HandoverAnswer::Kind::Taken)
        return {Handover::Outcome::Failed, QStringLiteral("the running copy did not take the file")};
    // Still here, within the time the user was promised: the running copy may open it.
    QByteArray word(kHandoverOpenIt);
    if (!transfer(pipe.get(), true, word, deadline, &error))
        return {error == WAIT_TIMEOUT ? Handover::Outcome::NoAnswer : Handover::Outcome::Failed,
                error == WAIT_TIMEOUT ? QString() : windowsErrorText(error)};
    // The pipe held until the running copy has read the word; whatever it says then, the word
    // is with it.
    QByteArray read(qsizetype(sizeof(kWordRead) - 1), '\0');
    transfer(pipe.get(), false, read, deadline, &error);
    return {Handover::Outcome::Taken, {}};
}

}  // namespace padrune::platform
