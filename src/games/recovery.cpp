// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recovery.h"

#include "format/line_shapes.h"
#include "platform/data_folder.h"
#include "platform/file_name.h"
#include "platform/process.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>

namespace padrune {

namespace {

using adv::shapes::maxLengthOf;

constexpr QByteArrayView kFirstLine = "Padrune unsaved game 3";
// The formats before it end without a word, so that a file cut before its last lines (the
// unsaved typing) reads as a whole game without typing: they are not read at all.
constexpr std::array<QByteArrayView, 2> kEarlierFirstLines{"Padrune unsaved game 1", "Padrune unsaved game 2"};
// The last line: a file without it was cut.
constexpr QByteArrayView kEndKey = "end";
constexpr QByteArrayView kSequenceKey = "sequence";
constexpr QByteArrayView kChangedKey = "changed";
constexpr QByteArrayView kGameTypeKey = "GameType";
constexpr QByteArrayView kUnsavedKey = "unsaved";
constexpr QByteArrayView kThrottleTarget = "Throttle";
// ISO 8601 in UTC, to the millisecond: 2026-03-12T14:05:33.123Z
constexpr qsizetype kTimeLength = 24;
// A write a millisecond would take thirty million years to count this far.
constexpr quint64 kLargestSequence = 999'999'999'999'999'999;
constexpr qsizetype kSequenceDigits = 18;

// One line of the store a field: the fields of the store by the names the program knows them by.
struct StoreLine {
    QByteArrayView key;
    QString ProgrammingStore::*field;
};

constexpr std::array<StoreLine, 11> kStoreLines{{
    {"GameName", &ProgrammingStore::GameName},
    {"GameRate", &ProgrammingStore::GameRate},
    {"ThrottleSteps", &ProgrammingStore::ThrottleSteps},
    {"ABSteps", &ProgrammingStore::ABSteps},
    {"IncThrottle", &ProgrammingStore::IncThrottle},
    {"DecThrottle", &ProgrammingStore::DecThrottle},
    {"ABEntry", &ProgrammingStore::ABEntry},
    {"ABExit", &ProgrammingStore::ABExit},
    {"IncAB", &ProgrammingStore::IncAB},
    {"DecAB", &ProgrammingStore::DecAB},
    {"ThrottleSequence", &ProgrammingStore::ThrottleSequence},
}};

// A control's line holds its fields in the order of the store's RockerSet.
constexpr std::array<QString RockerSet::*, 6> kRockerFields{&RockerSet::Up,        &RockerSet::Mid,
                                                            &RockerSet::Down,      &RockerSet::UpRemark,
                                                            &RockerSet::MidRemark, &RockerSet::DownRemark};

struct GameTypeName {
    GameType type;
    QByteArrayView name;
};

constexpr std::array<GameTypeName, 4> kGameTypes{{
    {GameType::Unset, "Unset"},
    {GameType::Type0, "Type0"},
    {GameType::Type1, "Type1"},
    {GameType::Type2, "Type2"},
}};

// ---- The largest file, from the boxes' limits: a character of a value takes at most three
// bytes (a character of the Basic Multilingual Plane in UTF-8, or an escape); a line ends in LF.
constexpr qsizetype kBytesPerCharacter = 3;

template <class Fields>
constexpr qsizetype longestValues(const Fields &fields)
{
    qsizetype length = 0;
    for (const auto field : fields)
        length += 1 + maxLengthOf(field) * kBytesPerCharacter;
    return length;
}

constexpr qsizetype longestKey()
{
    qsizetype longest = kThrottleTarget.size();
    for (const ControlKeyInfo &info : kControlKeys)
        longest = std::max(longest, info.key.size());
    return longest;
}

constexpr qsizetype longestFile()
{
    qsizetype length = kFirstLine.size() + 1 + kSequenceKey.size() + 1 + kSequenceDigits + 1 + kChangedKey.size() + 1 +
                       kTimeLength + 1 + kEndKey.size() + 1;
    for (const StoreLine &line : kStoreLines)
        length += line.key.size() + 1 + maxLengthOf(line.field) * kBytesPerCharacter + 1;
    qsizetype typeName = 0;
    for (const GameTypeName &type : kGameTypes)
        typeName = std::max(typeName, type.name.size());
    length += kGameTypeKey.size() + 1 + typeName + 1;
    length += qsizetype(kControlKeys.size()) * (longestKey() + longestValues(kRockerFields) + 1);
    length += kUnsavedKey.size() + 1 + longestKey() + longestValues(kTypedControlFields) + 1;
    length += kUnsavedKey.size() + 1 + kThrottleTarget.size() + longestValues(kThrottleFields) + 1;
    return length;
}

// ---- Writing

QByteArray escaped(const QString &value)
{
    QByteArray out;
    for (const char ch : value.toUtf8()) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

void addLine(QByteArray &out, QByteArrayView key, const QList<QByteArray> &values)
{
    out += key;
    for (const QByteArray &value : values)
        out += '\t' + value;
    out += '\n';
}

QByteArrayView gameTypeName(GameType type)
{
    for (const GameTypeName &name : kGameTypes) {
        if (name.type == type)
            return name.name;
    }
    return kGameTypes.front().name;
}

// ---- Reading

struct Line {
    int number = 0;
    QByteArray key;
    QList<QByteArray> fields;
};

std::optional<QString> unescaped(const QByteArray &field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(bytes);
}

class Reader {
public:
    explicit Reader(RecoveryRead &out) : out_(out) {}

    bool refuse(int line, const QString &why)
    {
        out_.reason = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
        return false;
    }

    // The value of a field that a box of maxLength characters shows.
    bool value(const Line &line, qsizetype index, qsizetype maxLength, QString &into)
    {
        // The writer escapes it: one of its own is no part of a value Padrune wrote (an editor
        // that saved the file with CR LF, say).
        if (line.fields[index].contains('\r'))
            return refuse(line.number,
                          QStringLiteral("a carriage return of its own, which the file holds only as \\r"));
        const std::optional<QString> text = unescaped(line.fields[index]);
        if (!text)
            return refuse(line.number, QStringLiteral("a backslash that starts no escape"));
        if (text->size() > maxLength)
            return refuse(
                line.number,
                QStringLiteral("a value of %1 characters, where its box holds %2").arg(text->size()).arg(maxLength));
        into = *text;
        return true;
    }

    bool fieldCount(const Line &line, qsizetype count)
    {
        if (line.fields.size() == count)
            return true;
        return refuse(line.number, QStringLiteral("%1 values, where %2 expects %3")
                                       .arg(line.fields.size())
                                       .arg(QString::fromLatin1(line.key))
                                       .arg(count));
    }

private:
    RecoveryRead &out_;
};

// The lines after the first, one by one, in the order the writer writes them.
class Walk {
public:
    Walk(const QList<Line> &lines, Reader &reader) : lines_(lines), reader_(reader) {}

    // The next line, which must be the key's with that many values; none, the file refused,
    // where it is not, or where the file ends before it.
    const Line *take(QByteArrayView key, qsizetype values)
    {
        if (at_ >= lines_.size()) {
            reader_.refuse(0, QStringLiteral("It ends before its end line: the file was cut."));
            return nullptr;
        }
        const Line &line = lines_[at_];
        if (line.key != key) {
            reader_.refuse(line.number,
                           QStringLiteral("%1 where %2 belongs").arg(shownKey(line.key), QString::fromLatin1(key)));
            return nullptr;
        }
        if (!reader_.fieldCount(line, values))
            return nullptr;
        ++at_;
        return &line;
    }

    bool nextIsUnsaved() const { return at_ < lines_.size() && lines_[at_].key == kUnsavedKey; }
    const Line &next() const { return lines_[at_]; }

    // Nothing follows the end line.
    bool atTheEnd()
    {
        if (at_ == lines_.size())
            return true;
        return reader_.refuse(lines_[at_].number,
                              QStringLiteral("%1 after the end line").arg(shownKey(lines_[at_].key)));
    }

private:
    // A key as a reason names it: a long one only by its start.
    static QString shownKey(const QByteArray &key)
    {
        constexpr qsizetype kShown = 40;
        if (key.isEmpty())
            return QStringLiteral("an empty line");
        QString shown = QString::fromUtf8(key);
        if (shown.size() > kShown)
            shown = shown.left(shown.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown) + QChar(0x2026);
        return shown;
    }

    const QList<Line> &lines_;
    Reader &reader_;
    qsizetype at_ = 1;
};

// The names are matched by hand, not by QRegularExpression (nor QDir's name filters, which are
// one): they are matched on the writer's thread, and a regular expression leaves a JIT stack
// behind on it whose freeing, as the thread ends, crashes the MinGW build.
bool isDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isLettersAndDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

// "unsaved-YYYYMMDD-HHMMSSmmm-XXXXXX.txt"
constexpr qsizetype kKeptNameLength = 37;

// Every name in the folder that begins as the program's own do; listed without a name filter,
// which QDir matches by a regular expression (see above).
QStringList namesIn(const QDir &dir)
{
    QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeIf([](const QString &name) { return !name.startsWith(u"unsaved-"); });
    return names;
}

bool isKeptFileName(QStringView name)
{
    return name.size() == kKeptNameLength && name.startsWith(u"unsaved-") && isDigits(name.mid(8, 8)) &&
           name.at(16) == u'-' && isDigits(name.mid(17, 9)) && name.at(26) == u'-' &&
           isLettersAndDigits(name.mid(27, 6)) && name.endsWith(u".txt");
}

// A kept file's name with the temporary suffix that replaceFile gives the new file: the kept
// file's name, its first part; empty for any other name.
QString keptNameOfLeftover(QStringView name)
{
    if (name.size() != kKeptNameLength + 7 || name.at(kKeptNameLength) != u'.' ||
        !isLettersAndDigits(name.mid(kKeptNameLength + 1)) || !isKeptFileName(name.left(kKeptNameLength)))
        return {};
    return name.left(kKeptNameLength).toString();
}

// Whether the folder may be trusted as the user's own, as the one it lies in (the data folder,
// or a portable program's): a link at either, or another user's folder, could lead the games
// into other hands alike, so each is refused the same way. Folders further up are the user's
// own business (a home on another disk, say). Empty when it may, or when there is none yet.
QString untrustedFolder(const QString &folder)
{
    if (QString why = platform::untrustedFolder(QFileInfo(folder).absolutePath()); !why.isEmpty())
        return why;
    return platform::untrustedFolder(folder);
}

// Makes the folder, where missing, as the user's alone, the data folder it lies in too; empty
// when it can be used, otherwise why not.
QString makeTrustedFolder(const QString &folder)
{
    if (QString why = platform::untrustedFolder(QFileInfo(folder).absolutePath()); !why.isEmpty())
        return why;
    return platform::makePrivateFolder(folder);
}

// When this run's first folder was made: a leftover newer than that may be a write under way.
QDateTime runStarted()
{
    static const QDateTime started = QDateTime::currentDateTimeUtc();
    return started;
}

QString tooLargeReason()
{
    return QStringLiteral("It is larger than an unsaved game can be (%1 bytes at most).").arg(longestFile());
}

// A regular file at the path itself, not behind a link.
bool isPlainFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink();
}

// A kept file read. ownFileRefused, where given, says whether it is a file of the user's own
// that was read and refused (no game, and never will be), as opposed to one that is not the
// user's, no regular file, or could not be read for now.
RecoveryRead readKeptFile(const QString &path, bool *ownFileRefused)
{
    if (ownFileRefused)
        *ownFileRefused = false;
    const platform::FileRead file = platform::readRegularFile(platform::fileNameBytes(path), maxRecoveryFileSize(),
                                                              platform::FileTrust::UsersOwnOnly);
    RecoveryRead out;
    switch (file.outcome) {
    case platform::FileRead::Outcome::Read:
        out = readRecovery(file.bytes);
        break;
    case platform::FileRead::Outcome::TooLarge:
        out.reason = tooLargeReason();
        break;
    case platform::FileRead::Outcome::Failed:
        out.reason = file.reason;
        return out;
    }
    if (ownFileRefused)
        *ownFileRefused = !out.state;
    return out;
}

QString newFileName()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return QStringLiteral("unsaved-%1-%2.txt")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")), suffix);
}

}  // namespace

qint64 maxRecoveryFileSize()
{
    static constexpr qsizetype kLongest = longestFile();
    return kLongest;
}

QByteArray formatRecovery(const RecoveryState &state, const QDateTime &changed, quint64 sequence)
{
    QByteArray out;
    out += kFirstLine;
    out += '\n';
    addLine(out, kSequenceKey, {QByteArray::number(sequence)});
    addLine(out, kChangedKey, {changed.toUTC().toString(Qt::ISODateWithMs).toLatin1()});
    for (const StoreLine &line : kStoreLines)
        addLine(out, line.key, {escaped(state.store.*line.field)});
    addLine(out, kGameTypeKey, {gameTypeName(state.store.GameType).toByteArray()});
    for (const ControlKeyInfo &info : kControlKeys) {
        QList<QByteArray> values;
        for (const auto field : kRockerFields)
            values.append(escaped(state.store.rocker(info.control).*field));
        addLine(out, info.key.toLatin1(), values);
    }
    if (state.buttons) {
        QList<QByteArray> values{controlInfo(state.buttons->control).key.toLatin1()};
        for (const QString &text : state.buttons->texts)
            values.append(escaped(text));
        addLine(out, kUnsavedKey, values);
    }
    if (state.throttle) {
        QList<QByteArray> values{kThrottleTarget.toByteArray()};
        for (const QString &text : *state.throttle)
            values.append(escaped(text));
        addLine(out, kUnsavedKey, values);
    }
    addLine(out, kEndKey, {});
    return out;
}

RecoveryRead readRecovery(QByteArrayView bytes)
{
    RecoveryRead out;
    Reader reader(out);
    if (bytes.size() > maxRecoveryFileSize()) {
        reader.refuse(0, tooLargeReason());
        return out;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(bytes));
    if (utf8.hasError()) {
        reader.refuse(0, QStringLiteral("It is not text in UTF-8."));
        return out;
    }
    if (!bytes.endsWith('\n')) {
        reader.refuse(0, QStringLiteral("Its last line has no end: the file was cut."));
        return out;
    }

    QList<Line> lines;
    QList<QByteArray> texts = bytes.toByteArray().split('\n');
    texts.removeLast();  // after the last line end
    for (const QByteArray &text : texts) {
        QList<QByteArray> parts = text.split('\t');
        lines.append({int(lines.size()) + 1, parts.takeFirst(), parts});
    }
    if (std::find(kEarlierFirstLines.begin(), kEarlierFirstLines.end(), lines.front().key) !=
            kEarlierFirstLines.end() &&
        lines.front().fields.isEmpty()) {
        reader.refuse(1, QStringLiteral("kept by an earlier Padrune, whose files do not say where they end, so that "
                                        "one cut short cannot be told from a whole one"));
        return out;
    }
    if (lines.front().key != kFirstLine || !lines.front().fields.isEmpty()) {
        reader.refuse(1, QStringLiteral("not the first line of an unsaved game of Padrune's"));
        return out;
    }

    // The lines in the writer's order, each once, and nothing it would not write: what is read
    // is written again as the very same bytes.
    Walk walk(lines, reader);
    const Line *line = walk.take(kSequenceKey, 1);
    if (!line)
        return out;
    const QByteArray &digits = line->fields[0];
    bool isNumber = false;
    const quint64 sequence = digits.toULongLong(&isNumber);
    if (!isNumber || sequence == 0 || sequence > kLargestSequence || QByteArray::number(sequence) != digits) {
        reader.refuse(line->number, QStringLiteral("no sequence number of 1 to %1 digits").arg(kSequenceDigits));
        return out;
    }

    if (!(line = walk.take(kChangedKey, 1)))
        return out;
    const QByteArray &time = line->fields[0];
    const QDateTime changed = QDateTime::fromString(QString::fromLatin1(time), Qt::ISODateWithMs).toUTC();
    // Only as the writer puts it: in UTC, marked so, to the millisecond.
    if (time.size() != kTimeLength || !changed.isValid() || changed.toString(Qt::ISODateWithMs).toLatin1() != time) {
        reader.refuse(line->number, QStringLiteral("no time of the form 2026-03-12T14:05:33.123Z"));
        return out;
    }

    RecoveryState state;
    for (const StoreLine &store : kStoreLines) {
        if (!(line = walk.take(store.key, 1)) ||
            !reader.value(*line, 0, maxLengthOf(store.field), state.store.*store.field))
            return out;
    }
    if (!(line = walk.take(kGameTypeKey, 1)))
        return out;
    const auto type = std::find_if(kGameTypes.begin(), kGameTypes.end(),
                                   [line](const GameTypeName &t) { return t.name == line->fields[0]; });
    if (type == kGameTypes.end()) {
        reader.refuse(line->number, QStringLiteral("no game type"));
        return out;
    }
    state.store.GameType = type->type;
    for (const ControlKeyInfo &info : kControlKeys) {
        if (!(line = walk.take(info.key.toLatin1(), qsizetype(kRockerFields.size()))))
            return out;
        RockerSet &rocker = state.store.rocker(info.control);
        for (std::size_t i = 0; i < kRockerFields.size(); ++i) {
            if (!reader.value(*line, qsizetype(i), maxLengthOf(kRockerFields[i]), rocker.*kRockerFields[i]))
                return out;
        }
    }

    // What was typed in the button editor, then in the throttle editor, where anything was.
    if (walk.nextIsUnsaved() && walk.next().fields.value(0) != kThrottleTarget) {
        const Line &typedLine = walk.next();
        const KeyTarget control = controlOfKey(QString::fromLatin1(typedLine.fields.value(0)));
        if (!std::holds_alternative<ControlId>(control)) {
            reader.refuse(typedLine.number, QStringLiteral("unsaved typing for no control"));
            return out;
        }
        if (!(line = walk.take(kUnsavedKey, 1 + qsizetype(kTypedControlFields.size()))))
            return out;
        UnsavedButtonTyping typed;
        typed.control = std::get<ControlId>(control);
        for (std::size_t i = 0; i < typed.texts.size(); ++i) {
            if (!reader.value(*line, qsizetype(i) + 1, maxLengthOf(kTypedControlFields[i]), typed.texts[i]))
                return out;
        }
        state.buttons = typed;
    }
    if (walk.nextIsUnsaved() && walk.next().fields.value(0) == kThrottleTarget) {
        if (!(line = walk.take(kUnsavedKey, 1 + qsizetype(kThrottleFields.size()))))
            return out;
        UnsavedThrottleTyping typed;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (!reader.value(*line, qsizetype(i) + 1, maxLengthOf(kThrottleFields[i]), typed[i]))
                return out;
        }
        state.throttle = typed;
    }

    if (!walk.take(kEndKey, 0) || !walk.atTheEnd())
        return out;
    out.sequence = sequence;
    out.changed = changed;
    out.state = state;
    return out;
}

RockerSet textsOf(const UnsavedButtonTyping &typed)
{
    RockerSet texts;
    for (std::size_t i = 0; i < kTypedControlFields.size(); ++i)
        texts.*kTypedControlFields[i] = typed.texts[i];
    return texts;
}

UnsavedButtonTyping typingOf(ControlId control, const RockerSet &texts)
{
    UnsavedButtonTyping typed{control, {}};
    for (std::size_t i = 0; i < kTypedControlFields.size(); ++i)
        typed.texts[i] = texts.*kTypedControlFields[i];
    return typed;
}

RecoveryFolder::RecoveryFolder(const QString &folder) : folder_(folder), writer_([this] { work(); })
{
    (void)runStarted();
    ask(Task(Task::Kind::Tidy, QString()));
}

RecoveryFolder::~RecoveryFolder()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

bool RecoveryFolder::keep(const RecoveryState &state)
{
    if (current_.isEmpty()) {
        if (const QString why = makeTrustedFolder(folder_); !why.isEmpty()) {
            cannotKeep(QStringLiteral("unsaved work cannot be kept for recovery: ") + why, why);
            return false;
        }
        current_ = QDir(folder_).filePath(newFileName());
        // A new game among the kept ones: the oldest beyond the newest kKeptGames go.
        ask(Task(Task::Kind::MakeRoom, current_));
    }
    // Whether the file holds it already only the writer knows, once it has done what it was
    // asked before; it numbers the write too.
    ask(Task(Task::Kind::Write, current_, state, QDateTime::currentDateTimeUtc()));
    return true;
}

void RecoveryFolder::discard()
{
    if (!current_.isEmpty())
        ask(Task(Task::Kind::Remove, current_));
    current_.clear();
}

void RecoveryFolder::ask(Task task)
{
    {
        const std::lock_guard lock(mutex_);
        // A programming still waiting for the same file gives way to the newer one.
        if (!tasks_.empty() && tasks_.back().kind == Task::Kind::Write && task.kind == Task::Kind::Write &&
            tasks_.back().path == task.path)
            tasks_.back() = std::move(task);
        else
            tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

void RecoveryFolder::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
        if (tasks_.empty())
            return;  // ending, with nothing left to do
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        switch (task.kind) {
        case Task::Kind::Write:
            write(task);
            break;
        case Task::Kind::Remove:
            QFile::remove(task.path);
            if (onDisk_ && onDisk_->path == task.path)
                onDisk_.reset();
            break;
        case Task::Kind::Adopt:
            onDisk_ = OnDisk{task.path, *task.state};
            break;
        case Task::Kind::MakeRoom:
            makeRoom(task.path);
            break;
        case Task::Kind::Tidy:
            tidy();
            break;
        case Task::Kind::List:
            // Handed over on the thread that made the folder, where the context lives and may go.
            QMetaObject::invokeMethod(
                &relay_,
                [context = std::move(task.context), done = std::move(task.done), kept = keptBeside(task.path)] {
                    if (context)
                        done(kept);
                },
                Qt::QueuedConnection);
            break;
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void RecoveryFolder::write(const Task &task)
{
    // Held there already, unless it was taken away since (the folder removed, as a cleaner may).
    if (onDisk_ && onDisk_->path == task.path && onDisk_->state == *task.state && isPlainFile(task.path))
        return;
    // Unknown from now until the write succeeds: one that fails is made again by the next keep,
    // whatever it keeps.
    onDisk_.reset();
    // A folder removed meanwhile is made again, so that the game in hand is kept at once; one
    // that is no longer the user's own is not written into.
    if (const QString why = makeTrustedFolder(folder_); !why.isEmpty()) {
        cannotKeep(QStringLiteral("unsaved work cannot be kept for recovery: ") + why, why);
        return;
    }
    // Nothing but the program's own file is written: a link at its name (the folder is the
    // user's alone, so someone else's) is refused, not written through.
    const platform::FileResult written =
        platform::replaceFile(task.path, formatRecovery(*task.state, task.changed, nextSequence()),
                              platform::FileAccess::UserAlone, platform::LinkAtPath::Refuse);
    if (!written.ok) {
        cannotKeep(QStringLiteral("unsaved work cannot be kept for recovery in %1: %2")
                       .arg(QDir::toNativeSeparators(task.path), written.reason),
                   written.reason);
        return;
    }
    onDisk_ = OnDisk{task.path, *task.state};
}

quint64 RecoveryFolder::nextSequence()
{
    if (!largestSequence_) {
        largestSequence_ = 0;
        for (const Found &found : everyGame())
            largestSequence_ = std::max(*largestSequence_, found.sequence);
    }
    // Never past what the reader takes: the writes beyond it share the last number.
    if (*largestSequence_ < kLargestSequence)
        ++*largestSequence_;
    return *largestSequence_;
}

void RecoveryFolder::makeRoom(const QString &newFile)
{
    Contents found = lookAtFolder();
    quint64 largest = largestSequence_.value_or(0);
    for (const Found &game : found.games)
        largest = std::max(largest, game.sequence);
    largestSequence_ = largest;
    found.games.removeIf([&newFile](const Found &game) { return game.game.path == newFile; });
    // A file that cannot be recovered counts after every game that can: it never takes the
    // place of one, and does not pile up either.
    QStringList byAge;
    for (const Found &game : found.games)
        byAge.append(game.game.path);
    for (const Refused &refused : found.refused)
        byAge.append(refused.path);
    for (qsizetype i = kKeptGames; i < byAge.size(); ++i)
        QFile::remove(byAge[i]);
}

void RecoveryFolder::tidy()
{
    if (!untrustedFolder(folder_).isEmpty())
        return;  // said when the folder is listed
    const QDir dir(folder_);
    // For each kept file, its leftovers, and the newest whole game among them.
    struct Leftovers {
        QStringList paths;
        QByteArray newest;
        quint64 sequence = 0;
    };
    QMap<QString, Leftovers> byFile;
    for (const QString &name : namesIn(dir)) {
        const QString keptName = keptNameOfLeftover(name);
        const QString path = dir.filePath(name);
        if (keptName.isEmpty() || QFileInfo(path).fileTime(QFileDevice::FileModificationTime) >= runStarted())
            continue;
        const platform::FileRead file = platform::readRegularFile(platform::fileNameBytes(path), maxRecoveryFileSize(),
                                                                  platform::FileTrust::UsersOwnOnly);
        if (file.outcome == platform::FileRead::Outcome::Failed) {
            tellOnce(QStringLiteral("%1, named as a write cut short leaves it, stays as it is: %2")
                         .arg(QDir::toNativeSeparators(path), file.reason));
            continue;
        }
        Leftovers &found = byFile[keptName];
        found.paths.append(path);
        if (file.outcome != platform::FileRead::Outcome::Read)
            continue;
        if (const RecoveryRead read = readRecovery(file.bytes); read.state && read.sequence > found.sequence) {
            found.newest = file.bytes;
            found.sequence = read.sequence;
        }
    }
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        const QString kept = dir.filePath(it.key());
        if (it->sequence > 0) {
            bool refused = false;
            const RecoveryRead read = readKeptFile(kept, &refused);
            const bool gone = !QFileInfo(kept).exists() && !QFileInfo(kept).isSymLink();
            // Anything in the kept file's place that is no file of the user's own, or cannot
            // be read, is left as it is, and so are its leftovers.
            if (!read.state && !refused && !gone)
                continue;
            if (!read.state || read.sequence < it->sequence) {
                const platform::FileResult put = platform::replaceFile(
                    kept, it->newest, platform::FileAccess::UserAlone, platform::LinkAtPath::Refuse);
                if (!put.ok) {
                    tellOnce(
                        QStringLiteral("the unsaved game a write cut short left beside %1 cannot take its place: %2")
                            .arg(QDir::toNativeSeparators(kept), put.reason));
                    continue;
                }
            }
        }
        for (const QString &path : it->paths)
            QFile::remove(path);
    }
}

void RecoveryFolder::finishWrites() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void RecoveryFolder::letGo()
{
    current_.clear();
}

void RecoveryFolder::adopt(const QString &path, const RecoveryState &state)
{
    current_ = path;
    ask(Task(Task::Kind::Adopt, path, state));
}

QList<KeptGame> RecoveryFolder::keptGames()
{
    // What was asked is on disk first: a game just let go is among them.
    finishWrites();
    return keptBeside(current_);
}

void RecoveryFolder::listKeptGames(QObject *context, std::function<void(QList<KeptGame>)> done)
{
    Task task(Task::Kind::List, current_);
    task.context = context;
    task.done = std::move(done);
    ask(std::move(task));
}

QList<KeptGame> RecoveryFolder::keptBeside(const QString &path)
{
    QList<KeptGame> kept;
    for (const Found &found : everyGame()) {
        if (found.game.path != path && kept.size() < kKeptGames)
            kept.append(found.game);
    }
    return kept;
}

RecoveryRead RecoveryFolder::read(const QString &path) const
{
    return readKeptFile(path, nullptr);
}

RecoveryFolder::Contents RecoveryFolder::lookAtFolder()
{
    if (const QString why = untrustedFolder(folder_); !why.isEmpty()) {
        tellOnce(QStringLiteral("no unsaved game is recovered: ") + why);
        return {};
    }
    // Looked at by name only: whatever it is (a link, a pipe) is told apart when it is read.
    QStringList names = namesIn(QDir(folder_));
    names.removeIf([](const QString &name) { return !isKeptFileName(name); });
    // Each is read: which is newest only the files say, by their sequence numbers, not by a
    // clock that may have been set back. The games beyond the newest go as each new one comes,
    // so there are only a few more than the menu shows.
    Contents found;
    for (const QString &name : names) {
        const QString path = QDir(folder_).filePath(name);
        bool refused = false;
        const RecoveryRead read = readKeptFile(path, &refused);
        if (!read.state) {
            tellOnce(QStringLiteral("the unsaved game %1 is not recovered: %2")
                         .arg(QDir::toNativeSeparators(path), read.reason));
            if (refused)
                found.refused.append({path, QFileInfo(path).fileTime(QFileDevice::FileModificationTime)});
            continue;
        }
        found.games.append(
            {{path, read.state->store.GameName, read.changed, read.state->withUnsavedTyping()}, read.sequence});
    }
    std::sort(found.games.begin(), found.games.end(), [](const Found &a, const Found &b) {
        if (a.sequence != b.sequence)
            return a.sequence > b.sequence;
        if (a.game.changed != b.game.changed)
            return a.game.changed > b.game.changed;
        return a.game.path > b.game.path;
    });
    std::sort(found.refused.begin(), found.refused.end(), [](const Refused &a, const Refused &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.path > b.path;
    });
    return found;
}

void RecoveryFolder::onCannotKeep(QObject *context, CannotKeep told)
{
    ownerContext_ = context;
    cannotKeep_ = std::move(told);
}

void RecoveryFolder::cannotKeep(const QString &text, const QString &reason)
{
    tellOnce(text);
    // From the writer as from keep(): queued, so the owner never hears in the middle of a call
    // of its own.
    QMetaObject::invokeMethod(
        &relay_, [this, reason] { tellOwner(reason); }, Qt::QueuedConnection);
}

void RecoveryFolder::tellOwner(const QString &reason)
{
    if (!ownerContext_ || !cannotKeep_ || toldOwner_.contains(reason))
        return;
    toldOwner_.insert(reason);
    cannotKeep_(QDir::toNativeSeparators(folder_), reason);
}

void RecoveryFolder::tellOnce(const QString &text)
{
    {
        const std::lock_guard lock(mutex_);
        if (told_.contains(text))
            return;
        told_.insert(text);
    }
    platform::tellStandardError(text);
}

}  // namespace padrune
