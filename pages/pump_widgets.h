// The widgets of one pump page. Pumps A to D are one design built four
// times; the code that works on a pump takes this set of its widgets.
#pragma once

#include <QList>
#include <QString>

class QWidget;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QLabel;
class QDateTimeEdit;

struct PumpWidgets
{
    QWidget *page = nullptr;
    QGroupBox *start = nullptr;
    QRadioButton *sampleStart = nullptr;
    QRadioButton *delayedStart = nullptr;
    QRadioButton *specificDateTime = nullptr;
    QSpinBox *delayDays = nullptr;
    QSpinBox *delayHours = nullptr;
    QSpinBox *delayMinutes = nullptr;
    QLabel *delayDaysLabel = nullptr;
    QLabel *delayHoursLabel = nullptr;
    QLabel *delayMinutesLabel = nullptr;
    QDateTimeEdit *startDateTime = nullptr;
    QGroupBox *duration = nullptr;
    QRadioButton *fullSample = nullptr;
    QRadioButton *partialSample = nullptr;
    QSpinBox *durationDays = nullptr;
    QSpinBox *durationHours = nullptr;
    QSpinBox *durationMinutes = nullptr;
    QLabel *durationDaysLabel = nullptr;
    QLabel *durationHoursLabel = nullptr;
    QLabel *durationMinutesLabel = nullptr;

    // The start and duration settings, offered only from feature level 2.
    QList<QWidget *> StartAndDurationWidgets() const;
};

// `prefix` is the pump's object name prefix, such as "pumpA".
PumpWidgets FindPumpWidgets(QWidget *page, const QString &prefix);

// A pump can start at a specific date-time only while the sample does; a pump
// not in use, or without start settings, is left alone.
void FollowSampleStart(const PumpWidgets &pump, bool sampleStartsAtSpecificTime);
