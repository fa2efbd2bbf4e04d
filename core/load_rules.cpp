// A configuration file's settings laid over an instrument's configuration.
#include "core/load_rules.h"

#include "core/board_descriptions.h"
#include "core/configuration_file.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// The texts are marked where they stand, so that the translations hold
// them.
QString Translated(const char *text)
{
    // The context must be the same as in the QT_TRANSLATE_NOOP marks; with another one the lookup
    // finds nothing and returns the source text.
    return QCoreApplication::translate("ZYB_Configurator", text);
}

// The key this instrument knows the file's setting by: its own, or the
// same setting's key on the target's level.
QString KeyAtLevel(const BoardFields &description, const QString &key, int featureLevel)
{
    if (description.Setting(key, featureLevel))
        return key;
    // A key with no counterpart at this level is returned unchanged, so that the merge can still
    // report it under the name the file uses.
    for (const FieldDefinition &field : description.settings.fields) {
        if (field.otherLevelKey == key && description.Setting(field.key, featureLevel))
            return field.key;
    }
    return key;
}

// Carries one merge from start to end. Run takes the boards in turn, MergeBoard translates keys to
// the target's level and groups spans, and MergeSetting applies a setting or records why not.
// Accepted values become edits in the target; nothing is sent to the instrument. The file, target
// and options are held by reference and must outlive the object.
class Merge
{
public:
    Merge(const Configuration &file, InstrumentConfiguration &target, const LoadOptions &options)
        : file(file), target(target), options(options)
    {
    }

    LoadOutcome Run()
    {
        // Boards in the known order come first, then any others the file names. The joined list
        // can name a board twice, which `done` catches: with order A, B and a file holding B, C,
        // the merge handles B, then C.
        for (const QString &board : BoardOrder() + file.boards.keys()) {
            if (!file.boards.contains(board) || done.contains(board))
                continue;
            done.insert(board);
            MergeBoard(board, file.boards.value(board).settings);
        }
        return outcome;
    }

private:
    // An empty key means the whole board was passed over.
    void PassOver(const QString &board, const QString &key, const QString &reason)
    {
        outcome.passedOver.append({board, key, reason});
    }

    // Goes through the settings in the description's order and removes each from `atLevel` once
    // dealt with. Whatever is left at the end matches no field of the board and is reported as
    // unknown.
    void MergeBoard(const QString &board, const FieldValues &settings)
    {
        const BoardFields *description = target.Description(board);
        if (!description) {
            PassOver(
                board, QString(),
                Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "this ZYBv2 has no such board")));
            return;
        }
        // The file's settings by the keys of this level; where a file names a
        // setting by both levels' keys, this level's own wins.
        FieldValues atLevel;
        for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
            const QString key = KeyAtLevel(*description, setting.key(), target.FeatureLevel());
            if (key == setting.key() || !settings.contains(key))
                atLevel.insert(key, setting.value());
        }
        QSet<QString> spansDone;
        for (const FieldDefinition &field : description->settings.fields) {
            if (!atLevel.contains(field.key))
                continue;
            if (field.span.isEmpty()) {
                if (!ChosenWithoutItsNeed(*description, field, board, atLevel))
                    MergeSetting(board, {field.key}, atLevel);
            } else if (!spansDone.contains(field.span)) {
                spansDone.insert(field.span);
                MergeSetting(board, SpanKeys(*description, field.span), atLevel);
            }
            // The span was handled as a whole, so all its parts leave the list together; otherwise
            // the next part would start the same merge again.
            for (const FieldDefinition &other : description->settings.fields) {
                if (other.span == field.span && !field.span.isEmpty())
                    atLevel.remove(other.key);
            }
            atLevel.remove(field.key);
        }
        for (auto unknown = atLevel.begin(); unknown != atLevel.end(); ++unknown)
            PassOver(
                board, unknown.key(),
                Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "not a setting of this board")));
    }

    // An option chosen without the time or span its value needs is no
    // start the file holds: the target keeps its own option and what goes
    // with it. Passed over, and said so.
    bool ChosenWithoutItsNeed(const BoardFields &description, const FieldDefinition &field,
                              const QString &board, const FieldValues &values)
    {
        const QString needed = field.valueNeeds.value(values.value(field.key).toString());
        // Nothing to object to where the value needs nothing or the target already has it. A
        // setting the target lacks is left to MergeSetting, which gives the fitting reason.
        if (needed.isEmpty() || !target.Has(board, field.key) ||
            SameValue(values.value(field.key), target.Value(board, field.key).value))
            return false;
        // The need may name a single setting or a span; for a span, each part must be in the file
        // and not null. Settings already merged are gone from `values`, so the option must stand
        // before what it needs in the description.
        const QStringList keys =
            description.settings.Find(needed) ? QStringList{needed} : SpanKeys(description, needed);
        bool held = !keys.isEmpty();
        for (const QString &key : keys)
            held = held && values.contains(key) && !values.value(key).isNull();
        if (held)
            return false;
        PassOver(board, field.key,
                 Translated(QT_TRANSLATE_NOOP("ZYB_Configurator",
                                              "chosen without %1; this ZYBv2 keeps %2"))
                     .arg(SettingPageName(board, needed, target.FeatureLevel()),
                          HeldText(target, board, field.key)));
        return true;
    }

    static QStringList SpanKeys(const BoardFields &description, const QString &span)
    {
        QStringList keys;
        for (const FieldDefinition &field : description.settings.fields) {
            if (field.span == span)
                keys.append(field.key);
        }
        return keys;
    }

    // One setting, or a span's parts: all of them applied, or none.
    void MergeSetting(const QString &board, const QStringList &keys, const FieldValues &values)
    {
        const BoardFields &description = *target.Description(board);
        const int level = target.FeatureLevel();
        // A span is reported once, under its shared name, not once for each part.
        const QString named = keys.size() == 1 ? keys.first() : SpanName(keys.first());
        QStringList present;
        for (const QString &key : keys) {
            if (values.contains(key))
                present.append(key);
        }
        // The first key speaks for the whole span on level, cartridge and fitting, so the parts of
        // a span must agree in these.
        const std::optional<FieldDefinition> first = description.Setting(keys.first(), level);
        if (!first) {
            const FieldDefinition *any = description.settings.Find(keys.first());
            PassOver(board, named,
                     Translated(QT_TRANSLATE_NOOP("ZYB_Configurator",
                                                  "needs feature level %1; this ZYBv2 has %2"))
                         .arg(any ? any->fromLevel : 0)
                         .arg(level));
            return;
        }
        // Cartridge settings left out by the caller's choice are skipped without a report, and
        // before the fitting check, so that check does not report them either.
        if (first->identifiesCartridge && !options.withCartridges)
            return;
        if (!target.Has(board, keys.first())) {
            PassOver(board, named,
                     Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "not fitted on this ZYBv2")));
            return;
        }
        if (present.size() != keys.size()) {
            PassOver(
                board, named,
                Translated(QT_TRANSLATE_NOOP("ZYB_Configurator",
                                             "the file holds only part of it; this ZYBv2 keeps %1"))
                    .arg(HeldTexts(board, keys)));
            return;
        }
        // Compared with the current value, edits included. A setting that already matches is
        // neither applied nor passed over, even if its value is one that no page can show.
        bool same = true;
        for (const QString &key : keys)
            same = same && SameValue(values.value(key), target.Value(board, key).value);
        if (same)
            return;
        for (const QString &key : keys) {
            const FieldDefinition field = *description.Setting(key, level);
            const QString problem = ConfigurationFile::ShownProblem(field, values.value(key));
            if (!problem.isEmpty()) {
                PassOver(board, named,
                         Translated(QT_TRANSLATE_NOOP(
                                        "ZYB_Configurator",
                                        "%1 on the ZYBv2 it was saved from; this ZYBv2 keeps %2"))
                             .arg(problem, HeldTexts(board, keys)));
                return;
            }
        }
        // Edit changes one key at a time, so a refusal at a later part would leave the earlier
        // ones changed. Trying them all on a copy first keeps the target whole.
        InstrumentConfiguration trial = target;
        for (const QString &key : keys) {
            const QString problem = trial.Edit(board, key, values.value(key));
            if (!problem.isEmpty()) {
                PassOver(
                    board, named,
                    Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "%1; this ZYBv2 keeps %2"))
                        .arg(problem, HeldTexts(board, keys)));
                return;
            }
        }
        for (const QString &key : keys) {
            const QJsonValue before = target.Value(board, key).value;
            // The result is not checked, because the copy took the same edits in the same order
            // from the same state.
            target.Edit(board, key, values.value(key));
            // Only parts that differ are listed: if a span goes from 8 h 0 min to 8 h 30 min, just
            // the minutes are reported.
            if (!SameValue(before, values.value(key)))
                outcome.applied.append({board, key, before, values.value(key)});
        }
    }

    static QString SpanName(const QString &partKey)
    {
        // Cuts the key at its last dot, so "a.b.c" gives "a.b". A key without a dot comes back
        // whole, since left() with -1 returns the full text.
        return partKey.left(partKey.lastIndexOf(QLatin1Char('.')));
    }

    QString HeldTexts(const QString &board, const QStringList &keys) const
    {
        QStringList texts;
        for (const QString &key : keys)
            texts.append(HeldText(target, board, key));
        return texts.join(QStringLiteral(", "));
    }

    const Configuration &file;
    InstrumentConfiguration &target;
    const LoadOptions &options;
    LoadOutcome outcome;
    QSet<QString> done;
};

} // namespace

// Changes `target` in place by adding edits, and returns which settings were applied, with their
// values before and after, and which were passed over and why.
LoadOutcome MergeFile(const Configuration &file, InstrumentConfiguration &target,
                      const LoadOptions &options)
{
    return Merge(file, target, options).Run();
}

// Words the target's current value for the messages, edits included. A missing setting and an
// invalid date are answered first, so ValueText gets neither of them.
QString HeldText(const InstrumentConfiguration &target, const QString &board, const QString &key)
{
    const std::optional<FieldDefinition> field = target.Setting(board, key);
    const SettingState state = target.Value(board, key);
    if (!field || !state.Present())
        return Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "nothing"));
    if (field->kind == FieldKind::DateTime && state.value.isNull())
        return Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "no valid date and time"));
    const QString text = ValueText(*field, state.value);
    return state.held
               ? Translated(QT_TRANSLATE_NOOP("ZYB_Configurator", "%1 (held as read)")).arg(text)
               : text;
}
