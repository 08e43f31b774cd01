// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handover.h"
#include "platform/system_error.h"
#include "platform/unique_fd.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace padrune::platform {

namespace {

using detail::kHandoverGreeting;
using detail::kHandoverOpenIt;
using detail::kHandoverTaken;
using detail::kMaxHandedOverName;
using detail::kMaxHandoverConnections;

// The user whose program is at the other end of a connected socket, as the kernel knows it.
bool peerIsTheUser(int fd)
{
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(fd, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

bool addressOf(const QString &address, sockaddr_un &out)
{
    const QByteArray name = QFile::encodeName(address);
    out = {};
    out.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof out.sun_path))
        return false;
    std::memcpy(out.sun_path, name.constData(), size_t(name.size()));
    return true;
}

}  // namespace

QString handoverAddress(const QString &lockFilePath)
{
    // Beside the lock, in the same folder of the user's: padrune.lock, padrune.socket.
    const QFileInfo lock(lockFilePath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

// A Unix domain socket in the lock's folder. Each start that connects is served on its own, as
// the event loop gets to it; one that says nothing, or too much, is let go.
class HandoverListener::Channel : public QObject {
public:
    Channel(const QString &address, Receiver receiver, Check check)
        : address_(address), receiver_(std::move(receiver)), check_(std::move(check))
    {}

    ~Channel() override
    {
        clients_.clear();
        if (!fd_)
            return;
        // Removed only while it is the socket this copy made: never another's in its place.
        struct stat st {};
        if (::lstat(QFile::encodeName(address_).constData(), &st) == 0 && st.st_dev == made_.st_dev &&
            st.st_ino == made_.st_ino)
            ::unlink(QFile::encodeName(address_).constData());
    }

    bool listen()
    {
        const QString shown = QDir::toNativeSeparators(address_);
        sockaddr_un address{};
        if (!addressOf(address_, address)) {
            problem = QStringLiteral("the name %1 is too long for a socket").arg(shown);
            return false;
        }
        // What a copy that ended without tidying up (killed, or a crash) left: it held the lock
        // this copy holds now, so no copy listens there. Anything that is not a socket of the
        // user's is left alone.
        struct stat st {};
        if (::lstat(address.sun_path, &st) == 0) {
            if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
                problem = QStringLiteral("%1 is in the way: it is not a socket of the user's").arg(shown);
                return false;
            }
            ::unlink(address.sun_path);
        }
        fd_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!fd_ || ::bind(fd_.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
            ::chmod(address.sun_path, 0600) != 0 || ::listen(fd_.get(), 8) != 0 ||
            ::lstat(address.sun_path, &made_) != 0) {
            problem = QStringLiteral("cannot listen at %1 (%2)").arg(shown, systemErrorText(errno));
            fd_.reset();
            return false;
        }
        notifier_ = new QSocketNotifier(fd_.get(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Channel::accept);
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, [this] {
            if (clients_.size() < kMaxHandoverConnections)
                notifier_->setEnabled(true);
        });
        return true;
    }

    QString problem;

private:
    struct Client {
        UniqueFd fd;
        QByteArray received;
        QByteArray name;  // told it can be opened: waiting for the start to say it still waits
        QPointer<QSocketNotifier> notifier;
        QPointer<QTimer> deadline;
        ~Client()
        {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
            if (deadline) {
                deadline->stop();
                deadline->deleteLater();
            }
        }
    };

    void accept()
    {
        for (;;) {
            // No more at once: the starts beyond wait in the socket's queue, or try again, while
            // those served hold a few of the program's descriptors (which its files need too).
            if (clients_.size() >= kMaxHandoverConnections) {
                notifier_->setEnabled(false);
                return;
            }
            UniqueFd fd(::accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!fd && (errno == EINTR || errno == ECONNABORTED))
                continue;
            if (!fd && errno != EAGAIN && errno != EWOULDBLOCK) {
                // No descriptor or memory for it (the file-handle limit reached, say): the start
                // stays queued, and the socket readable, so looking again at once would only
                // spin. A while later, longer each time until one is taken.
                notifier_->setEnabled(false);
                pause_.start(pauseAfterFailure_);
                pauseAfterFailure_ = std::min(pauseAfterFailure_ * 2, kLongestPause);
                return;
            }
            if (!fd)
                return;
            pauseAfterFailure_ = kShortestPause;
            // Another user's program (the socket's mode would keep it out; this is the check
            // that holds whatever the mode).
            if (!peerIsTheUser(fd.get()))
                continue;
            auto client = std::make_unique<Client>();
            Client *served = client.get();
            client->fd = std::move(fd);
            client->notifier = new QSocketNotifier(served->fd.get(), QSocketNotifier::Read, this);
            connect(client->notifier, &QSocketNotifier::activated, this, [this, served] { read(served); });
            // A start that says nothing is let go, so that none can hold the socket.
            client->deadline = new QTimer(this);
            client->deadline->setSingleShot(true);
            connect(client->deadline, &QTimer::timeout, this, [this, served] { drop(served); });
            client->deadline->start(kHandoverTimeout);
            clients_.push_back(std::move(client));
        }
    }

    void read(Client *client)
    {
        char piece[4096];
        for (;;) {
            const ssize_t n = ::read(client->fd.get(), piece, sizeof piece);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The start gone before it said "open it" gave up waiting, and told its user so:
            // nothing is opened.
            if (n <= 0) {
                drop(client);
                return;
            }
            client->received.append(piece, n);
            if (client->name.isEmpty()) {
                bool complete = false;
                const QByteArray name = detail::handedOverName(client->received, &complete);
                if (!complete)
                    continue;
                const QString refusal = name.isEmpty() || !check_ ? QString() : check_(name);
                if (name.isEmpty() || !refusal.isEmpty()) {
                    if (!name.isEmpty())
                        answer(*client, detail::refusalAnswer(refusal));
                    drop(client);
                    return;
                }
                if (!answer(*client, kHandoverTaken)) {
                    drop(client);
                    return;
                }
                client->name = name;
                client->received.clear();
                continue;
            }
            const QByteArrayView openIt(kHandoverOpenIt);
            if (client->received.size() < openIt.size() && openIt.startsWith(QByteArrayView(client->received)))
                continue;
            const QByteArray name = client->received == openIt ? client->name : QByteArray();
            drop(client);
            if (!name.isEmpty())
                receiver_(name);
            return;
        }
    }

    // False where the start cannot hear it any more.
    static bool answer(const Client &client, QByteArrayView answer)
    {
        return ::send(client.fd.get(), answer.data(), size_t(answer.size()), MSG_NOSIGNAL) == answer.size();
    }

    void drop(Client *client)
    {
        clients_.remove_if([client](const std::unique_ptr<Client> &c) { return c.get() == client; });
        // Room for the next start, unless a failure to take one has the listener wait.
        if (notifier_ && !pause_.isActive())
            notifier_->setEnabled(true);
    }

    static constexpr std::chrono::milliseconds kShortestPause{50};
    static constexpr std::chrono::milliseconds kLongestPause{2000};

    QString address_;
    Receiver receiver_;
    Check check_;
    UniqueFd fd_;
    QSocketNotifier *notifier_ = nullptr;
    QTimer pause_;
    std::chrono::milliseconds pauseAfterFailure_ = kShortestPause;
    struct stat made_ {};
    std::list<std::unique_ptr<Client>> clients_;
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

Handover handOver(const QString &address, const QByteArray &path, std::chrono::milliseconds timeout)
{
    const QString shown = QDir::toNativeSeparators(address);
    sockaddr_un to{};
    if (!addressOf(address, to))
        return {Handover::Outcome::Failed, QStringLiteral("the name %1 is too long for a socket").arg(shown)};
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd)
        return {Handover::Outcome::Failed, systemErrorText(errno)};

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    Handover result{Handover::Outcome::NoAnswer, {}};
    const auto finish = [&loop, &result](Handover::Outcome outcome, const QString &reason) {
        result = {outcome, reason};
        loop.quit();
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&finish] { finish(Handover::Outcome::NoAnswer, {}); });

    QByteArray message = QByteArray(kHandoverGreeting) + path + '\0';
    QByteArray answer;
    QSocketNotifier writable(fd.get(), QSocketNotifier::Write);
    QSocketNotifier readable(fd.get(), QSocketNotifier::Read);
    writable.setEnabled(false);
    readable.setEnabled(false);
    QTimer retry;
    retry.setSingleShot(true);

    const auto send = [&] {
        while (!message.isEmpty()) {
            const ssize_t n = ::send(fd.get(), message.constData(), size_t(message.size()), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                writable.setEnabled(true);
                return;
            }
            if (n < 0) {
                finish(Handover::Outcome::Failed, systemErrorText(errno));
                return;
            }
            message.remove(0, n);
        }
        writable.setEnabled(false);
        readable.setEnabled(true);
    };
    const auto connectToIt = [&] {
        if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0) {
            // A queue full of starts: tried again a moment later, until the deadline.
            if (errno == EAGAIN || errno == EINTR) {
                retry.start(20);
                return;
            }
            finish(Handover::Outcome::Failed,
                   QStringLiteral("nothing takes files at %1 (%2)").arg(shown, systemErrorText(errno)));
            return;
        }
        if (!peerIsTheUser(fd.get())) {
            finish(Handover::Outcome::Failed,
                   QStringLiteral("the program that answers at %1 is not the user's").arg(shown));
            return;
        }
        send();
    };
    QObject::connect(&retry, &QTimer::timeout, &loop, connectToIt);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, send);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        char piece[256];
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n > 0)
            answer.append(piece, n);
        const detail::HandoverAnswer heard = detail::handoverAnswer(answer);
        if (n > 0 && heard.kind == detail::HandoverAnswer::Kind::NotYetComplete)
            return;
        switch (heard.kind) {
        case detail::HandoverAnswer::Kind::Taken:
            // Still here, within the time the user was promised: the running copy may open it.
            if (::send(fd.get(), kHandoverOpenIt, sizeof kHandoverOpenIt - 1, MSG_NOSIGNAL) ==
                qsizetype(sizeof kHandoverOpenIt - 1)) {
                finish(Handover::Outcome::Taken, {});
                return;
            }
            break;
        case detail::HandoverAnswer::Kind::Refused:
            finish(Handover::Outcome::Refused, heard.reason);
            return;
        case detail::HandoverAnswer::Kind::NotYetComplete:
        case detail::HandoverAnswer::Kind::Nonsense:
            break;
        }
        finish(Handover::Outcome::Failed, QStringLiteral("the running copy did not take the file"));
    });

    deadline.start(timeout);
    connectToIt();
    if (result.outcome == Handover::Outcome::NoAnswer && deadline.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

}  // namespace padrune::platform
