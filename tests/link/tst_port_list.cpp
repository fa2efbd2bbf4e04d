// The port list follows the ports while browsing.
#include "support/fake_ports.h"
#include "support/zyb_test_access.h"

#include <QTest>

// Plays scripted steps against a real configurator window and compares what it shows at the end. A
// step either changes the fake ports and ticks the window once, or picks an item as the user
// would. Only the state after the last step is checked, so each row must end on the situation it
// is about.
class PortListTest : public QObject
{
    Q_OBJECT

private slots:
    void browsing_data();
    void browsing();
};

void PortListTest::browsing_data()
{
    // Each step is either the ports enumerated on one tick or "select:NAME",
    // the user picking an item.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("connectEnabled");

    // The list holds one empty step, meaning one tick without ports. "None" is then an item in the
    // box but not a port.
    QTest::newRow("no port") << QStringList{""} << QStringList{"None"} << "None" << false;
    QTest::newRow("a port shows up")
        << QStringList{"", "ttyUSB0"} << QStringList{"ttyUSB0"} << "ttyUSB0" << true;
    QTest::newRow("several show up, the last is selected")
        << QStringList{"", "ttyS0,ttyUSB0,ttyACM0"} << QStringList{"ttyS0", "ttyUSB0", "ttyACM0"}
        << "ttyACM0" << true;
    QTest::newRow("a new port is selected")
        << QStringList{"COM3,COM4", "select:COM3", "COM3,COM4,COM7"}
        << QStringList{"COM3", "COM4", "COM7"} << "COM7" << true;
    QTest::newRow("the user's choice stays")
        << QStringList{"COM3,COM4", "select:COM3", "COM3,COM4", "COM3,COM4"}
        << QStringList{"COM3", "COM4"} << "COM3" << true;
    // The box keeps its old order, while the text box checked at the end follows the new
    // enumeration, COM4 before COM3.
    QTest::newRow("a reordered enumeration keeps the items")
        << QStringList{"COM3,COM4", "select:COM3", "COM4,COM3"} << QStringList{"COM3", "COM4"}
        << "COM3" << true;
    QTest::newRow("the selected port vanishes")
        << QStringList{"COM3,COM4", "select:COM3", "COM4"} << QStringList{"COM4"} << "COM4" << true;
    QTest::newRow("the last port vanishes")
        << QStringList{"COM3", ""} << QStringList{"None"} << "None" << false;
    // If case were ignored, the box would go on showing com3.
    QTest::newRow("names compare case-sensitively")
        << QStringList{"com3", "COM3"} << QStringList{"COM3"} << "COM3" << true;
}

void PortListTest::browsing()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, connectEnabled);

    // Declared before the window so that it is destroyed after it, since the window reads its
    // ports through this object's source.
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    // Stops the window's own ticking, so the ports are read only when a step asks for it.
    ZybTestAccess::stopTicker(window);
    ConfiguratorForm &form = ZybTestAccess::form(window);
    QStringList lastPorts;
    for (const QString &step : steps) {
        if (step.startsWith("select:")) {
            // "select:" is 7 characters long, so mid(7) leaves the name. No tick follows here; the
            // next step shows whether the choice survives one.
            form.zybComList->setCurrentText(step.mid(7));
            continue;
        }
        // Splitting an empty string would give one empty name, a port without a name, instead of
        // no ports.
        lastPorts = step.isEmpty() ? QStringList() : step.split(',');
        ports.set(lastPorts);
        ZybTestAccess::tick(window);
    }

    QStringList shown;
    for (int i = 0; i < form.zybComList->count(); ++i)
        shown.append(form.zybComList->itemText(i));
    QCOMPARE(shown, items);
    QCOMPARE(form.zybComList->currentText(), current);
    QCOMPARE(form.zybConnect->isEnabled(), connectEnabled);
    // connectEnabled doubles as "there are ports": with only "None" shown, items has one entry but
    // the port count must be 0.
    QCOMPARE(ZybTestAccess::listedPortCount(window), connectEnabled ? int(items.size()) : 0);
    QCOMPARE(form.comPortOutputBox->toPlainText(), lastPorts.join('\n'));
}

// The window is a widget, so a full application object is needed.
QTEST_MAIN(PortListTest)
#include "tst_port_list.moc"
