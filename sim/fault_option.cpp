// The names of the simulated instrument's faults and the --fault option.
#include "sim/fault_option.h"

#include <utility>

namespace {

using Fault = SimulatedInstrument::Fault;

// The names here serve both the help text and parsing. They must stay distinct once Plain has
// removed hyphens and case, since ParseFaultOption compares them in that form.
const std::pair<const char *, Fault> faultNames[] = {
    {"silent-after-wake", Fault::SilentAfterWake},
    {"silent-to-board-query", Fault::SilentToBoardQuery},
    {"board-list-field-count", Fault::BoardListFieldCount},
    {"wrong-checksum", Fault::WrongChecksum},
    {"odd-length", Fault::OddLength},
    {"inconsistent-length", Fault::InconsistentLength},
    {"word-above-65535", Fault::WordAbove65535},
    {"error-text", Fault::ErrorText},
    {"set-echo-differs", Fault::SetEchoDiffers},
    {"split-answer", Fault::SplitAnswer},
    {"nul-bytes", Fault::NulBytes},
    {"text-without-prompt", Fault::TextWithoutPrompt},
    {"reply-delay-ms", Fault::ReplyDelayMs},
    {"silent", Fault::Silent},
    {"late-answer", Fault::LateAnswer},
    {"foreign-param-id", Fault::ForeignParamId},
    {"duplicate-reply", Fault::DuplicateReply},
    {"split-answer-at", Fault::SplitAnswerAt},
    {"flood-without-prompt", Fault::FloodWithoutPrompt},
    {"stores-other-value", Fault::StoresOtherValue},
};

// Brings both spellings to one form: "silent-after-wake" and "SilentAfterWake" each become
// "silentafterwake".
QString Plain(QString name)
{
    return name.remove(QLatin1Char('-')).remove(QLatin1Char('_')).toLower();
}

} // namespace

QStringList FaultNames()
{
    QStringList names;
    for (const auto &[name, fault] : faultNames)
        names.append(QString::fromLatin1(name));
    return names;
}

std::optional<FaultOption> ParseFaultOption(const QString &text, QString *problem)
{
    // Empty parts are kept, so parts[0] exists even for an empty text, and "silent:" has a second,
    // empty part that is refused as a count.
    const QStringList parts = text.split(QLatin1Char(':'));
    // The caller may pass a null `problem` to go without the reason; on success `problem` is left
    // untouched.
    auto fail = [problem](const QString &why) -> std::optional<FaultOption> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (parts.size() > 3)
        return fail(QStringLiteral("a fault is NAME[:COUNT[:VALUE]]: ") + text);
    std::optional<FaultOption> option;
    for (const auto &[name, fault] : faultNames) {
        // Whole names are compared, so "split-answer" does not select "split-answer-at". A name
        // given alone means one answer and the value 0.
        if (Plain(QString::fromLatin1(name)) == Plain(parts[0]))
            option = FaultOption{fault, 1, 0};
    }
    if (!option)
        return fail(QStringLiteral("unknown fault: ") + parts[0]);
    if (parts.size() > 1) {
        bool isNumber = false;
        const int count = parts[1].toInt(&isNumber);
        // The word is tested before the number because toInt fails on it. Zero, negative counts
        // and numbers too large for an int end in the refusal below.
        if (parts[1].compare(QLatin1String("always"), Qt::CaseInsensitive) == 0)
            option->count = SimulatedInstrument::Always;
        else if (isNumber && count > 0)
            option->count = count;
        else
            return fail(QStringLiteral("the count is a number from 1 on, or always: ") + parts[1]);
    }
    if (parts.size() > 2) {
        bool isNumber = false;
        // Zero and negative values pass here, unlike for the count: "reply-delay-ms:3:250" gives
        // count 3 and value 250.
        option->value = parts[2].toInt(&isNumber);
        if (!isNumber)
            return fail(QStringLiteral("the value is a number: ") + parts[2]);
    }
    return option;
}
