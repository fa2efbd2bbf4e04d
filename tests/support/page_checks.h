// What the end-to-end page tests look at: the transactions the instrument
// received, the jobs run through their buttons, and widget properties by
// object name.
#pragma once

#include "instrument_fixture.h"

#include <QStringList>
#include <QVariantMap>

// The main board's logging boxes in bit order: bit i is the i-th box. A
// function, so that no test builds a global from it before it exists.
QStringList mainLogBoxes();

// Every parameter transaction the instrument received, in order, as "get 0010".
QStringList transactions(const InstrumentFixture &fixture);
// `ids` with `prefix` in front of each, as "get " or "set ".
QStringList prefixed(const QString &prefix, const QStringList &ids);
void clearLog(InstrumentFixture &fixture);
QStringList tabTexts(const ConfiguratorForm &form);

// Presses a job's button with every question answered Yes and waits for the
// job's end; the instrument's log then holds that job's transactions only.
bool runJob(InstrumentFixture &fixture, QPushButton *button);

// Properties of the window's widgets that differ from `expected`, whose keys
// are "objectName.property". Besides the Qt properties, "shown" tells whether
// the widget itself is not hidden (its tab may be out of sight),
// "selfEnabled" whether it was not disabled itself (its page may be), and
// "items" lists a combo box's item texts.
QStringList mismatches(const InstrumentFixture &fixture, const QVariantMap &expected);
// Sets the properties `values` names the same way, as the system would: no
// click, so no slot runs.
void setProperties(const InstrumentFixture &fixture, const QVariantMap &values);
