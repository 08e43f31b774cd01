// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace padrune {

namespace {

// The RockerSet member to read comes from the position's entry in positionFields; remarkOf below
// reads the remark member the same way.
QString codeOf(const RockerSet &set, RockerPosition position)
{
    return set.*positionFields(position).code;
}

QString remarkOf(const RockerSet &set, RockerPosition position)
{
    return set.*positionFields(position).remark;
}

// A value as the sentences show it: in quotes, so that its blanks show.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString nameOf(ControlId control)
{
    return controlInfo(control).rowLabel.toString();
}

// "WCS Button 1", "WCS Button 1 and FCS Top", "WCS Button 1, WCS Button 2 and FCS Top"
QString listed(const QStringList &names)
{
    // Fewer than two names are joined with nothing between them: none gives an empty string, one
    // gives that name alone.
    if (names.size() < 2)
        return names.join(QString());
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.back();
}

QString listed(const std::vector<ControlId> &controls)
{
    QStringList names;
    for (const ControlId control : controls)
        names.append(nameOf(control));
    return listed(names);
}

QString positionsInWords(const std::vector<RockerPosition> &positions)
{
    // A list that holds every position reads "in every rocker position". Otherwise, for example Up
    // and Down, it reads "with the rocker " followed by the two position names joined by " and ".
    if (positions.size() == kRockerPositions.size())
        return QStringLiteral("in every rocker position");
    QStringList names;
    for (const RockerPosition p : positions)
        names.append(positionName(p).toString());
    return QStringLiteral("with the rocker ") + listed(names);
}

bool isBlank(QChar ch)
{
    // Only the space character counts as a blank; tabs and other white space do not.
    return ch == QLatin1Char(' ');
}

bool onlyBlanks(const QString &value)
{
    return std::all_of(value.begin(), value.end(), isBlank);
}

// The throttle values are picked by index into kThrottleValues. The static_assert ties indices 0
// and 9 to the game rate and the sequence at compile time.
constexpr const ThrottleValue &kRate = kThrottleValues[0];
constexpr const ThrottleValue &kThrottleSteps = kThrottleValues[1];
constexpr const ThrottleValue &kABSteps = kThrottleValues[2];
constexpr const ThrottleValue &kSequence = kThrottleValues[9];
static_assert(kRate.field == &ProgrammingStore::GameRate && kSequence.field == &ProgrammingStore::ThrottleSequence);

// One group the throttle editor's Save stores whole or not at all.
struct ThrottleGroup {
    // These are only the values the game type carries; throttleGroups drops the others.
    std::vector<ThrottleValue> values;
    QString needs;  // what the game type needs, in words
};

class Checker {
public:
    // The checker keeps a reference to the store, so the store must outlive it. run moves the
    // findings out, so each checker is meant to run once.
    Checker(const ProgrammingStore &store, CharacterCheck fileHolds) : s_(store), fileHolds_(fileHolds) {}

    std::vector<Finding> run()
    {
        checkCharacters(s_.GameName, FindingSubject::GameName, {}, {}, QStringLiteral("The game name"));
        // A game as New leaves it, the proposed rate alone, is no throttle left half done.
        if (holdsProgramming(s_))
            checkThrottle();
        checkSameCodes();
        for (const ControlId control : kControlIds)
            checkControl(control);
        checkNeverProgrammed();
        // The sort is stable, so each group keeps the order its findings were added in. A SameCode
        // finding is added before any control is checked, so it comes first among the findings of
        // its first control.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding &a, const Finding &b) { return groupOf(a) < groupOf(b); });
        return std::move(findings_);
    }

private:
    // The order of the findings: the game, then control by control (store order), then the
    // controls never programmed.
    static int groupOf(const Finding &f)
    {
        // Findings about the game name or the throttle carry no ControlId and fall to group 0.
        if (f.id == FindingId::NeverProgrammed)
            return 100;
        if (const ControlId *control = std::get_if<ControlId>(&f.control))
            return 1 + int(indexOf(*control));
        return 0;
    }

    void add(FindingKind kind, FindingId id, KeyTarget control, FindingSubject subject,
             std::optional<RockerPosition> position, QString sentence, std::vector<ControlId> others = {})
    {
        findings_.push_back({kind, id, control, subject, position, std::move(sentence), std::move(others)});
    }

    // A character the file cannot hold, with its reason: the file writes "?" for it.
    void checkCharacters(const QString &value, FindingSubject subject, KeyTarget control,
                         std::optional<RockerPosition> position, const QString &what)
    {
        // Only the first character the file cannot hold is reported; the return below ends the
        // scan. A surrogate pair is quoted whole. A lone surrogate or a control character is named
        // by its code: a tab gives "the control character U+0009".
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QChar ch = value.at(i);
            if (fileHolds_(ch))
                continue;
            QString shown;
            if (ch.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
                shown = quoted(value.mid(i, 2));
            else if (ch.category() == QChar::Other_Control || ch.isSurrogate())
                shown = QStringLiteral("the control character U+%1")
                            .arg(QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0'));
            else
                shown = quoted(QString(ch));
            add(FindingKind::Error, FindingId::NotInCodePage, control, subject, position,
                QStringLiteral("%1 %2 holds %3, which the file's code page lacks: the file writes \"?\" for it.")
                    .arg(what, quoted(value), shown));
            return;
        }
    }

    // The groups the throttle editor's Save stores whole, with the values the written game type
    // carries; a type never chosen is written as type 0.
    std::vector<ThrottleGroup> throttleGroups() const
    {
        // A type never chosen is checked as type 0, and the number in the sentences follows from
        // the type: Type1 gives 1, Type2 gives 2, and everything else gives 0.
        const GameType type =
            s_.GameType == GameType::Unset ? GameType::Type0 : s_.GameType;
        const int number = type == GameType::Type1 ? 1 : type == GameType::Type2 ? 2 : 0;
        // There are three candidate groups, each with the words for what it needs. Values
        // kThrottleValues[3] to [8] are the six throttle codes.
        const std::initializer_list<std::pair<std::vector<ThrottleValue>, QString>> candidates{
            {{kRate, kThrottleSteps, kABSteps}, QStringLiteral("the game rate and both step counts")},
            {{kThrottleValues.begin() + 3, kThrottleValues.begin() + 9}, QStringLiteral("all six throttle codes")},
            {{kSequence}, QStringLiteral("a throttle character sequence")}};
        std::vector<ThrottleGroup> groups;
        for (const auto &[values, needs] : candidates) {
            ThrottleGroup group;
            for (const ThrottleValue &v : values) {
                if (carriesValue(type, v.field))
                    group.values.push_back(v);
            }
            // A group left with no value for this type is dropped. If the rate alone is left of
            // the first group, it reads "a game rate" instead of naming both step counts.
            if (group.values.empty())
                continue;
            const QString what = group.values.size() == 1 && group.values.front().field == kRate.field
                                     ? QStringLiteral("a game rate")
                                     : needs;
            // For example: "Game type 0 needs the game rate and both step counts".
            group.needs = QStringLiteral("Game type %1 needs %2").arg(number).arg(what);
            groups.push_back(std::move(group));
        }
        return groups;
    }

    void checkThrottle()
    {
        const KeyTarget throttle = ThrottleControl{};
        // Blanks separate the values of the game line; only the last value of types 0 and 2
        // takes the rest of the line, blanks and all.
        const bool lastTakesTheRest = s_.GameType != GameType::Type1;
        const std::vector<ThrottleGroup> groups = throttleGroups();
        for (const ThrottleGroup &group : groups) {
            QStringList empty;
            for (const ThrottleValue &v : group.values) {
                if ((s_.*v.field).isEmpty())
                    empty.append(v.name.toString());
            }
            // Each group gives at most one finding, which names every empty value of the group.
            // Two empty values give "X and Y are empty" and end in "without them".
            if (!empty.isEmpty())
                add(FindingKind::Error, FindingId::ThrottleValueMissing, throttle, FindingSubject::GameLine, {},
                    QStringLiteral("%1; %2 %3 empty, and the throttle editor's Save does not store the group "
                                   "without %4.")
                        .arg(group.needs, listed(empty),
                             empty.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                             empty.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
        }
        // A value counts as last only if it is the final value of the final group.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t i = 0; i < groups[g].values.size(); ++i) {
                const ThrottleValue &v = groups[g].values[i];
                const QString &value = s_.*v.field;
                if (value.isEmpty())
                    continue;
                const QString what = v.name.toString();
                checkCharacters(value, FindingSubject::GameLine, throttle, {}, what);
                const bool last = g + 1 == groups.size() && i + 1 == groups[g].values.size();
                // A blank is reported only where it would split the game line. The continue then
                // skips the count and edge checks for that value.
                if (value.contains(QLatin1Char(' ')) && !(last && lastTakesTheRest)) {
                    add(FindingKind::Error, FindingId::BlankInGameLine, throttle, FindingSubject::GameLine, {},
                        QStringLiteral("%1 %2 holds a blank, but blanks separate the values of the game line: "
                                       "the throttle reads another value there, and Padrune cannot open the file "
                                       "again.")
                            .arg(what, quoted(value)));
                    continue;
                }
                // A count has one to three ASCII digits: "007" passes, "1000" and "12a" do not.
                // The empty value never reaches this check.
                if (v.isCount && !isCount(value))
                    add(FindingKind::Information, FindingId::NotANumber, throttle, FindingSubject::GameLine, {},
                        QStringLiteral("%1 %2 is no number from 0 to 999. Padrune writes it as it stands; the "
                                       "throttle counts it as a number.")
                            .arg(what, quoted(value)));
                else if (!v.isCount && !onlyBlanks(value) && (isBlank(value.front()) || isBlank(value.back())))
                    add(FindingKind::Warning, FindingId::EdgeBlanks, throttle, FindingSubject::GameLine, {},
                        edgeBlanksSentence(what, value));
            }
        }
    }

    static bool isCount(const QString &value)
    {
        return value.size() <= 3 &&
               std::all_of(value.begin(), value.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    }

    static QString edgeBlanksSentence(const QString &what, const QString &value)
    {
        // Callers pass only a value that is not empty and begins or ends with a blank; front() and
        // back() rely on that.
        const bool begins = isBlank(value.front());
        const bool ends = isBlank(value.back());
        const QString where = begins && ends ? QStringLiteral("begins and ends")
                              : begins       ? QStringLiteral("begins")
                                             : QStringLiteral("ends");
        return QStringLiteral(
                   "%1 %2 %3 with a blank. The file keeps it, but a text editor may strip it, and "
                   "it is easily typed by mistake.")
            .arg(what, quoted(value), where);
    }

    // The code each control sends in a position, as the file carries it; nothing where it sends none.
    QString sent(ControlId control, RockerPosition position) const { return carriedCode(s_.rocker(control), position); }

    // Codes are compared as the file carries them, so a short-form control takes part with its Up
    // code in all three positions.
    void checkSameCodes()
    {
        // One finding for a code that several controls send in the same positions, naming them
        // all, on the first of them: controls in the short form share all three positions at once.
        struct Shared {
            QString code;
            std::vector<ControlId> controls;
            std::vector<RockerPosition> positions;
        };
        std::vector<Shared> shared;
        for (const PositionFields &fields : kRockerPositions) {
            const RockerPosition position = fields.position;
            // In a std::map the codes come in sorted order. Each code's controls are in
            // kControlIds order, so the same controls give equal vectors in every position.
            std::map<QString, std::vector<ControlId>> byCode;
            for (const ControlId control : kControlIds) {
                const QString code = sent(control, position);
                if (!code.isEmpty())
                    byCode[code].push_back(control);
            }
            for (const auto &entry : byCode) {
                const QString &code = entry.first;
                const std::vector<ControlId> &controls = entry.second;
                if (controls.size() < 2)
                    continue;
                const auto same = std::find_if(shared.begin(), shared.end(), [&](const Shared &s) {
                    return s.code == code && s.controls == controls;
                });
                // A code sent by exactly the same controls in another position is merged into one
                // entry. For example, two short-form controls whose Up code is "a" give a single
                // entry for all three positions, which reads "in every rocker position".
                if (same != shared.end())
                    same->positions.push_back(position);
                else
                    shared.push_back({code, controls, {position}});
            }
        }
        for (const Shared &s : shared) {
            QStringList names;
            for (const ControlId control : s.controls)
                names.append(nameOf(control));
            // The finding is placed on the first control and its first position. The rest are
            // listed in others so that isAbout can match it to them too.
            const std::vector<ControlId> others(s.controls.begin() + 1, s.controls.end());
            add(FindingKind::Warning, FindingId::SameCode, s.controls.front(), FindingSubject::Code, s.positions.front(),
                QStringLiteral("%1 send %2 %3: pressing any of them gives the game the same key.")
                    .arg(listed(names), quoted(s.code), positionsInWords(s.positions)),
                others);
        }
    }

    void checkControl(ControlId control)
    {
        const RockerSet &set = s_.rocker(control);
        const QString name = nameOf(control);
        const WrittenForm form = writtenFormOf(set);
        if (form == WrittenForm::NotWritten) {
            // A control that is completely empty gets no finding here; checkNeverProgrammed covers
            // it.
            if (!(set == RockerSet{}))
                add(FindingKind::Warning, FindingId::NoUpCode, control, FindingSubject::Control, {},
                    QStringLiteral("%1 has codes or remarks but no Up code, so the file leaves the whole control "
                                   "out.")
                        .arg(name));
            return;
        }
        // The values the file carries: the Up position's alone in the short form.
        const std::vector<RockerPosition> carried =
            form == WrittenForm::Short ? std::vector<RockerPosition>{RockerPosition::Up}
                                       : std::vector<RockerPosition>(kPositionIds.begin(), kPositionIds.end());
        // The short form writes a single value for the control, so its sentences name no position:
        // "the code" in place of "the Up code".
        const auto positionWords = [form](RockerPosition p) {
            return form == WrittenForm::Short ? QString() : positionName(p).toString() + QLatin1Char(' ');
        };
        for (const RockerPosition p : carried) {
            const QString code = codeOf(set, p);
            const QString remark = remarkOf(set, p);
            const QString codeWhat = QStringLiteral("%1: the %2code").arg(name, positionWords(p));
            const QString remarkWhat = QStringLiteral("%1: the %2remark").arg(name, positionWords(p));
            checkCharacters(code, FindingSubject::Code, control, p, codeWhat);
            checkCharacters(remark, FindingSubject::Remark, control, p, remarkWhat);
            for (const auto &[value, subject, what] : {std::tuple(code, FindingSubject::Code, codeWhat),
                                                       std::tuple(remark, FindingSubject::Remark, remarkWhat)}) {
                // A value of blanks alone is meant so (a blank is a key too).
                if (!value.isEmpty() && !onlyBlanks(value) && (isBlank(value.front()) || isBlank(value.back())))
                    add(FindingKind::Warning, FindingId::EdgeBlanks, control, subject, p,
                        edgeBlanksSentence(what, value));
            }
            // This check runs on the long form only, because in the short form only Up is looked
            // at, and a short form always has an Up code.
            if (code.isEmpty() && !remark.isEmpty())
                add(FindingKind::Warning, FindingId::RemarkWithoutCode, control, FindingSubject::Remark, p,
                    QStringLiteral("%1: the %2 remark %3 has no code: with the rocker %2 the control sends "
                                   "nothing, whatever the card says.")
                        .arg(name, positionName(p), quoted(remark)));
        }
        // Only the carried positions count: in the short form only the Up remark.
        const bool noRemark = std::all_of(carried.begin(), carried.end(),
                                          [&set](RockerPosition p) { return remarkOf(set, p).isEmpty(); });
        if (noRemark)
            add(FindingKind::Warning, FindingId::CodesWithoutRemark, control, FindingSubject::Control, {},
                QStringLiteral("%1 has codes but no remark: the card shows it without a word.").arg(name));

        if (form == WrittenForm::Short) {
            std::vector<RockerPosition> lost;
            // The short form keeps only the Up remark. A Middle or Down remark that differs from
            // it, even an empty one, is lost when the file is written.
            for (const RockerPosition p : {RockerPosition::Middle, RockerPosition::Down}) {
                if (remarkOf(set, p) != set.UpRemark)
                    lost.push_back(p);
            }
            if (!lost.empty()) {
                QStringList remarks;
                for (const RockerPosition p : lost)
                    remarks.append(QStringLiteral("the %1 remark %2").arg(positionName(p), quoted(remarkOf(set, p))));
                add(FindingKind::Warning, FindingId::RemarkNotWritten, control, FindingSubject::Remark, lost.front(),
                    QStringLiteral("%1 sends the same code in every rocker position, so the file keeps its Up "
                                   "remark %2 alone: %3 %4 lost.")
                        .arg(name, quoted(set.UpRemark), listed(remarks),
                             lost.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
            }
            return;
        }
        // A position forgotten and filled from Up by Save looks like this: one of the lower
        // positions the same as Up, the other not.
        const bool midAsUp = set.Mid == set.Up;
        const bool downAsUp = set.Down == set.Up;
        if (midAsUp != downAsUp) {
            const RockerPosition same = midAsUp ? RockerPosition::Middle : RockerPosition::Down;
            const RockerPosition other = midAsUp ? RockerPosition::Down : RockerPosition::Middle;
            // Up and Middle alike with Down shifted is the most common way to program two layers;
            // the file cannot tell it from a Middle left empty, so this is a hint, not a warning.
            add(FindingKind::Information, FindingId::LowerSameAsUp, control, FindingSubject::Code, same,
                QStringLiteral("%1: %2 sends the same code as Up, %3, while %4 sends %5. If %2 was to send a "
                               "key of its own, it was left empty and filled in from Up.")
                    .arg(name, positionName(same), quoted(set.Up), positionName(other), quoted(codeOf(set, other))));
        }
    }

    void checkNeverProgrammed()
    {
        std::vector<ControlId> never;
        for (const ControlId control : kControlIds) {
            // Only a control with every code and remark empty counts as never programmed.
            if (s_.rocker(control) == RockerSet{})
                never.push_back(control);
        }
        if (never.empty())
            return;
        const ControlId first = never.front();
        // When every control is empty, one short sentence replaces the list. The finding sits on
        // the first empty control, and the others go into others.
        const QString sentence = never.size() == kControlCount
                                     ? QStringLiteral("No control is programmed yet.")
                                     : QStringLiteral("Never programmed: %1.").arg(listed(never));
        never.erase(never.begin());
        add(FindingKind::Information, FindingId::NeverProgrammed, first, FindingSubject::Control, {}, sentence,
            std::move(never));
    }

    const ProgrammingStore &s_;
    CharacterCheck fileHolds_;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> checkProgramming(const ProgrammingStore &store, CharacterCheck fileHolds)
{
    return Checker(store, fileHolds).run();
}

// This is a linear search of the table; a field that is not in kThrottleValues gives nullptr.
const ThrottleValue *throttleValueOf(QString ProgrammingStore::*field)
{
    for (const ThrottleValue &value : kThrottleValues) {
        if (value.field == field)
            return &value;
    }
    return nullptr;
}

QStringView findingIdName(FindingId id)
{
    // These names are part of each findingKey, so the ignored findings kept in the settings depend
    // on them staying as they are.
    switch (id) {
    case FindingId::SameCode:
        return u"same-code";
    case FindingId::LowerSameAsUp:
        return u"lower-same-as-up";
    case FindingId::CodesWithoutRemark:
        return u"codes-without-remark";
    case FindingId::RemarkWithoutCode:
        return u"remark-without-code";
    case FindingId::NoUpCode:
        return u"no-up-code";
    case FindingId::RemarkNotWritten:
        return u"remark-not-written";
    case FindingId::EdgeBlanks:
        return u"edge-blanks";
    case FindingId::NotInCodePage:
        return u"not-in-code-page";
    case FindingId::ThrottleValueMissing:
        return u"throttle-value-missing";
    case FindingId::BlankInGameLine:
        return u"blank-in-game-line";
    case FindingId::NotANumber:
        return u"not-a-number";
    case FindingId::NeverProgrammed:
        return u"never-programmed";
    }
    return {};
}

QStringView findingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return u"error";
    case FindingKind::Warning:
        return u"warning";
    case FindingKind::Information:
        return u"note";
    }
    return {};
}

QStringView positionName(RockerPosition position)
{
    return positionFields(position).name;
}

// A control written in the short form gives its Up code for every position, and a control that is
// not written gives an empty code. checkSameCodes compares these carried codes, not the raw boxes.
QString carriedCode(const RockerSet &set, RockerPosition position)
{
    switch (writtenFormOf(set)) {
    case WrittenForm::NotWritten:
        return {};
    case WrittenForm::Short:
        return set.Up;
    case WrittenForm::Long:
        break;
    }
    return codeOf(set, position);
}

QString carriedRemark(const RockerSet &set, RockerPosition position)
{
    switch (writtenFormOf(set)) {
    case WrittenForm::NotWritten:
        return {};
    case WrittenForm::Short:
        return set.UpRemark;
    case WrittenForm::Long:
        break;
    }
    return remarkOf(set, position);
}

// The key is the finding's id name, its subject key and its position, joined by colons, with "-"
// for a missing part: "never-programmed:<key of the first control>:-". The sentence and the kind
// are left out, so a finding stays ignored after its wording changes, and findings that differ
// only in subject share one key.
QString findingKey(const Finding &finding)
{
    QString about = QStringLiteral("-");
    if (const ControlId *control = std::get_if<ControlId>(&finding.control))
        about = controlInfo(*control).key.toString();
    else if (std::holds_alternative<ThrottleControl>(finding.control))
        about = kThrottleKey.toString();
    return QStringLiteral("%1:%2:%3")
        .arg(findingIdName(finding.id), about,
             finding.position ? positionName(*finding.position).toString() : QStringLiteral("-"));
}

bool isAbout(const Finding &finding, const KeyTarget &target)
{
    // Apart from its own target, a finding is about a control only if it is a SameCode finding
    // that lists that control among its others; the others of a NeverProgrammed finding do not
    // count.
    if (finding.control == target)
        return true;
    const ControlId *control = std::get_if<ControlId>(&target);
    return control && finding.id == FindingId::SameCode &&
           std::find(finding.others.begin(), finding.others.end(), *control) != finding.others.end();
}

bool sameMatter(const Finding &a, const Finding &b)
{
    // Kind, sentence and others are not compared, so a finding whose wording changed is still the
    // same matter.
    return a.id == b.id && a.control == b.control && a.subject == b.subject && a.position == b.position;
}

QString kindWord(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QStringLiteral("Error");
    case FindingKind::Warning:
        return QStringLiteral("Warning");
    case FindingKind::Information:
        break;
    }
    // Information reads "Hint" here, while findingKindName calls it "note".
    return QStringLiteral("Hint");
}

}  // namespace padrune
