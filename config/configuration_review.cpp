// The change review and the marks: the settings that differ from what was
// last read (or written), named as the pages name them, for the write
// question, the count and the marks on changed fields; and one side of a
// change list put back into the pages, marked.
#include "config/configuration_files.h"

#include "sequencer/stages.h"

#include <QTimer>

QList<FieldChange> ConfigurationFiles::NamedDifferences(const Configuration &before,
                                                        const Configuration &after) const
{
    return view.WithNames(Differences(before, after, view.FieldCatalogue()), state.featureLevel());
}

QList<FieldChange> ConfigurationFiles::Changes() const
{
    if (!baseline)
        return {};
    return Differences(*baseline, Shown(), view.FieldCatalogue());
}

QString ConfigurationFiles::ChangeReview() const
{
    if (!baseline)
        return QString();
    return ChangeList(NamedDifferences(*baseline, Shown()));
}

int ConfigurationFiles::UnwrittenChangeCount() const
{
    if (!baseline)
        return 0;
    return int(Differences(*baseline, Shown(), view.FieldCatalogue()).size());
}

void ConfigurationFiles::ScheduleMarks()
{
    if (baseline && state.sequencerStage() == StageIdle)
        marksTimer->start();
}

void ConfigurationFiles::RefreshMarks()
{
    if (!baseline || state.sequencerStage() != StageIdle)
        return;
    view.Mark(NamedDifferences(*baseline, Shown()), state.featureLevel(), mismatches);
}

void ConfigurationFiles::PutBack(const QList<FieldChange> &changes, QJsonValue FieldChange::*side)
{
    Configuration wanted;
    for (const FieldChange &change : changes) {
        if (!(change.*side).isUndefined())
            wanted.boards[change.board].settings[change.key] = change.*side;
    }
    const ConfigurationView::LoadPlan plan = view.PlanLoad(wanted, state.featureLevel());
    view.PutIntoWidgets(plan.values, state.featureLevel(), true);
    RefreshMarks();
}
