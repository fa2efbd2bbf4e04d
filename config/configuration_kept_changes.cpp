// The unwritten changes kept across a lost connection, and offering them
// again when the same instrument is connected.
#include "config/configuration_files.h"

#include "config/configuration_fields.h"
#include "sequencer/stages.h"

#include <QAction>
#include <QCoreApplication>

QString ConfigurationFiles::ConnectionEnding(bool orderly)
{
    QString note;
    const int stage = state.sequencerStage();
    const bool editing = stage == StageIdle || (stage >= StageWriteStart && stage < StageWriteDone);
    if (baseline && editing && !orderly) {
        // A setting whose request went out may be held by the instrument
        // now: it is no longer an edit the instrument lacks.
        Configuration held = *baseline;
        const bool writing = stage >= StageWriteStart && stage < StageWriteDone;
        for (const ParamFrame &request : writing ? sentSets : QList<ParamFrame>()) {
            // Each request on its own, as the instrument takes it; only the
            // settings this window holds, so that nothing else counts as kept.
            const Configuration sent =
                DecodeSets({request}, state.featureLevel());
            for (auto board = sent.boards.begin(); board != sent.boards.end(); ++board) {
                FieldValues &settings = held.boards[board.key()].settings;
                for (auto setting = board->settings.begin(); setting != board->settings.end();
                     ++setting) {
                    if (settings.contains(setting.key()))
                        settings.insert(setting.key(), setting.value());
                }
            }
        }
        // Named now, while the pages still show the boards' tabs.
        const QList<FieldChange> changes = NamedDifferences(held, Shown());
        if (!changes.isEmpty()) {
            kept = KeptChanges{view.BoardsInUse(), changes};
            note = QCoreApplication::translate(
                "ZYB_Configurator",
                "%n unwritten changes kept; they are offered again when this ZYBv2 is "
                "connected.",
                nullptr, int(changes.size()));
            lastReport = note;
        }
    }
    firstReadPending = true;
    sentSets.clear();
    verifyWrite = verifyReading = false;
    beforeWrite.reset();
    mismatches.clear();
    baseline.reset();
    view.ClearMarks();
    UpdateActions();
    return note;
}

void ConfigurationFiles::OfferKeptChanges()
{
    if (!kept || !baseline)
        return;
    const KeptChanges offer = *kept;
    kept.reset();
    // Putting them back writes nothing, so Yes is the default here.
    if (!Ask(QCoreApplication::translate("ZYB_Configurator", "Put back unwritten changes?"),
             QCoreApplication::translate(
                 "ZYB_Configurator",
                 "The last connection to this ZYBv2 ended while the window held %n changes "
                 "that were not written. Put them back into the pages? Nothing is written "
                 "until you press Write.",
                 nullptr, int(offer.changes.size())),
             ChangeList(offer.changes),
             QCoreApplication::translate("ZYB_Configurator", "%n changes:", nullptr,
                                         int(offer.changes.size())),
             true))
        return;
    PutBack(offer.changes, &FieldChange::after);
    Report(QCoreApplication::translate(
        "ZYB_Configurator", "Unwritten changes put back: %n settings; press Write to send them.",
        nullptr, int(offer.changes.size())));
}
