// Checks shared by the end-to-end page tests.
#include "page_checks.h"

#include <QComboBox>
#include <QTest>

namespace {

// Turns what the instrument received and what the widgets show into string lists that a test can
// compare, and runs jobs through their buttons. runJob() empties the log before the press, so
// transactions() called after it gives that job's traffic. mismatches() and setProperties() share
// the key form "objectName.property", and a widget is found by its name below the window.
QString hexId(quint16 id)
{
    return QString("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
}

QVariant propertyOf(const QWidget *widget, const QString &property)
{
    // A missing widget gives an invalid value, so a misspelt name turns up as a difference from a
    // valid expected value.
    if (!widget)
        return QVariant();
    if (property == QLatin1String("shown"))
        return !widget->isHidden();
    // isEnabled() would also be false under a disabled parent; this attribute is set when the
    // widget itself was disabled.
    if (property == QLatin1String("selfEnabled"))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    // On a widget that is not a combo box, "items" falls through to the ordinary property lookup.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget);
        combo && property == QLatin1String("items")) {
        QStringList items;
        for (int index = 0; index < combo->count(); ++index)
            items.append(combo->itemText(index));
        return items;
    }
    return widget->property(qPrintable(property));
}

QString textOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join('|')
                                                    : value.toString();
}

} // namespace

QStringList mainLogBoxes()
{
    // The order is the meaning here: mainLogVBUS is bit 0, mainLogTBAT bit 5 and
    // mainLogAccelerometer bit 16. Sorting or inserting names would shift the bits.
    return {"mainLogVBUS",         "mainLogVSUPPLY",     "mainLog5V0",         "mainLog3V3",
            "mainLogVBAT",         "mainLogTBAT",        "mainLogBMP581P",     "mainLogBMP581T",
            "mainLogSEN55_PM1_0",  "mainLogSEN55_PM2_5", "mainLogSEN55_PM4_0", "mainLogSEN55_PM10",
            "mainLogVSEN55RH",     "mainLogSEN55T",      "mainLogSEN55RawVOC", "mainLogSEN55RawNOx",
            "mainLogAccelerometer"};
}

QStringList transactions(const InstrumentFixture &fixture)
{
    QStringList list;
    for (const ReceivedLine &line : fixture.log()) {
        if (line.isParameter)
            list.append((line.command == "cfg_get" ? "get " : "set ") + hexId(line.paramId));
    }
    return list;
}

QStringList prefixed(const QString &prefix, const QStringList &ids)
{
    QStringList list;
    for (const QString &id : ids)
        list.append(prefix + id);
    return list;
}

void clearLog(InstrumentFixture &fixture)
{
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
}

QStringList tabTexts(const ConfiguratorForm &form)
{
    QStringList texts;
    for (int i = 0; i < form.configuratorTabs->count(); ++i)
        texts.append(form.configuratorTabs->tabText(i));
    return texts;
}

bool runJob(InstrumentFixture &fixture, QPushButton *button)
{
    clearLog(fixture);
    fixture.boxes.boxes.clear();
    // Yes stands for boxes that no title or queued answer covers. It is cleared again even after a
    // timeout, so that later boxes do not get it by accident.
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(button);
    const bool ended =
        fixture.waitFor([&] { return fixture.idleAndConnected() && button->isEnabled(); }, 10000);
    fixture.boxes.clearStanding();
    return ended;
}

QStringList mismatches(const InstrumentFixture &fixture, const QVariantMap &expected)
{
    QStringList differences;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // The key is split at its first dot: "mainLogVBUS.checked" gives the widget mainLogVBUS
        // and the property checked.
        const QString name = it.key().section('.', 0, 0);
        const QString property = it.key().section('.', 1);
        const QVariant shown = propertyOf(fixture.window->findChild<QWidget *>(name), property);
        if (shown != it.value())
            differences.append(it.key() + " is " + textOf(shown) + ", not " + textOf(it.value()));
    }
    return differences;
}

void setProperties(const InstrumentFixture &fixture, const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        QWidget *widget = fixture.window->findChild<QWidget *>(it.key().section('.', 0, 0));
        // setProperty() returns false for a name the widget's class does not declare, so a
        // misspelt property is reported like a missing widget. The other values are still set.
        if (!widget || !widget->setProperty(qPrintable(it.key().section('.', 1)), it.value()))
            qWarning("No property %s", qPrintable(it.key()));
    }
}
