// Looking up one pump page's widgets by their object names.
#include "pages/pump_widgets.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Collects the widgets of one pump page into a PumpWidgets and keeps the pump's specific date-time
// choice in step with the sample's start. Each lookup goes through one template that matches type
// and object name together and ends the program on a miss, so the pointers it hands back are never
// null. The widgets are found and not created: the page keeps owning them, and a PumpWidgets must
// not be used after its page is gone.
template <typename Widget> Widget *Find(QWidget *page, const QString &name)
{
    Widget *widget = page->findChild<Widget *>(name);
    if (!widget)
        qFatal("The form has no widget %s", qPrintable(name));
    return widget;
}

} // namespace

QList<QWidget *> PumpWidgets::StartAndDurationWidgets() const
{
    // Holds every member but the page. A widget added to the struct has to be added here as well,
    // or callers that work on the set will pass it by.
    return {start,         sampleStart,        delayedStart,    specificDateTime,
            delayDays,     delayDaysLabel,     delayHours,      delayHoursLabel,
            delayMinutes,  delayMinutesLabel,  startDateTime,   duration,
            fullSample,    partialSample,      durationDays,    durationDaysLabel,
            durationHours, durationHoursLabel, durationMinutes, durationMinutesLabel};
}

PumpWidgets FindPumpWidgets(QWidget *page, const QString &prefix)
{
    // The prefix and a fixed suffix make the object name: "pumpA" and "Start" give "pumpAStart".
    // Renaming a widget in the form still compiles and only fails here at run time.
    PumpWidgets pump;
    pump.page = page;
    pump.start = Find<QGroupBox>(page, prefix + "Start");
    pump.sampleStart = Find<QRadioButton>(page, prefix + "SampleStart");
    pump.delayedStart = Find<QRadioButton>(page, prefix + "DelayedStart");
    pump.specificDateTime = Find<QRadioButton>(page, prefix + "SpecificDateTime");
    pump.delayDays = Find<QSpinBox>(page, prefix + "DelayDays");
    pump.delayHours = Find<QSpinBox>(page, prefix + "DelayHours");
    pump.delayMinutes = Find<QSpinBox>(page, prefix + "DelayMinutes");
    pump.delayDaysLabel = Find<QLabel>(page, prefix + "DelayDaysLabel");
    pump.delayHoursLabel = Find<QLabel>(page, prefix + "DelayHoursLabel");
    pump.delayMinutesLabel = Find<QLabel>(page, prefix + "DelayMinutesLabel");
    pump.startDateTime = Find<QDateTimeEdit>(page, prefix + "StartDateTime");
    pump.duration = Find<QGroupBox>(page, prefix + "Duration");
    pump.fullSample = Find<QRadioButton>(page, prefix + "FullSample");
    pump.partialSample = Find<QRadioButton>(page, prefix + "PartialSample");
    pump.durationDays = Find<QSpinBox>(page, prefix + "DurationDays");
    pump.durationHours = Find<QSpinBox>(page, prefix + "DurationHours");
    pump.durationMinutes = Find<QSpinBox>(page, prefix + "DurationMinutes");
    pump.durationDaysLabel = Find<QLabel>(page, prefix + "DurationDaysLabel");
    pump.durationHoursLabel = Find<QLabel>(page, prefix + "DurationHoursLabel");
    pump.durationMinutesLabel = Find<QLabel>(page, prefix + "DurationMinutesLabel");
    return pump;
}

void FollowSampleStart(const PumpWidgets &pump, bool sampleStartsAtSpecificTime)
{
    if (!pump.page->isEnabled() || !pump.start->isEnabled())
        return;
    // The choice moves to the sample's start before its button is disabled; a disabled button can
    // stay checked, and the write would still read it as a specific start.
    if (!sampleStartsAtSpecificTime && pump.specificDateTime->isChecked())
        pump.sampleStart->setChecked(true);
    pump.specificDateTime->setEnabled(sampleStartsAtSpecificTime);
    pump.startDateTime->setEnabled(sampleStartsAtSpecificTime);
}
