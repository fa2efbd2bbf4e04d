// The window as the user first sees it.
#include "support/fake_ports.h"
#include "support/zyb_test_access.h"

#include <QScreen>
#include <QTest>

// Checks what the window looks like and how it is wired before an instrument is connected. Two of
// the tests build a ZYB_Configurator over FakePorts and inspect its form through ZybTestAccess.
// startState shows the window and lets its own ticker run, while connectWithoutPortDoesNothing
// stops the ticker and advances the sequencer by hand. slotsInDeclaredOrder builds no window,
// since the static meta-object already holds the slots.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void connectWithoutPortDoesNothing();
    void slotsInDeclaredOrder();
};

void StartupTest::startState()
{
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ConfiguratorForm &form = ZybTestAccess::form(window);

    // The form's size, where the screen has room for it and its frame.
    const QSize available = window.screen()->availableGeometry().size() - QSize(16, 48);
    // boundedTo takes the smaller value of each dimension. With 1366 x 768 available, the margin
    // leaves 1350 x 720, and the expected size becomes 1200 x 720.
    QCOMPARE(window.size(), QSize(1200, 726).boundedTo(available));
    QCOMPARE(form.configuratorTabs->count(), 1);
    QCOMPARE(form.configuratorTabs->tabText(0), QString("ZYB"));
    QCOMPARE(form.zybComList->count(), 1);
    QCOMPARE(form.zybComList->currentText(), QString("None"));
    QVERIFY(form.zybConnect->isVisible());
    QVERIFY(!form.zybConnect->isEnabled());
    // isVisible is false for any widget whose window is not shown, so this check means something
    // only after the wait for exposure above.
    for (QWidget *hidden : QList<QWidget *>{
             form.zybDisconnect, form.zybWrite, form.zybRead, form.zybIDBox, form.zybIDLabel,
             form.gasIDBox, form.gasIDLabel, form.pumpAIDBox, form.pumpAIDLabel, form.pumpBIDBox,
             form.pumpBIDLabel, form.pumpsCDIDBox, form.pumpsCDIDLabel})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    for (QWidget *page : QList<QWidget *>{form.Tab_Main, form.Tab_Gas, form.Tab_PumpA,
                                          form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD})
        QVERIFY2(!page->isEnabled(), qPrintable(page->objectName()));
    for (QWidget *job : QList<QWidget *>{form.setRTC, form.readRTC, form.scd30CalButton})
        QVERIFY2(!job->isEnabled(), qPrintable(job->objectName()));
    QCOMPARE(ZybTestAccess::linkState(window), 1000);

    // The first tick greets the user.
    QTRY_VERIFY(form.configurationOutputBox->toPlainText().startsWith("Ready to Connect to ZYBv2"));
    // The ticker has to keep running in this test: the wait above spins the event loop until the
    // greeting appears, and only then is the stage compared.
    QCOMPARE(ZybTestAccess::sequencerStage(window), 2);
}

// The slot is invoked by name because it is private and the Connect button is disabled, so a click
// would not reach it. The tick before the call gets the greeting stage over with, and the two
// after it would show a connection attempt that starts late.
void StartupTest::connectWithoutPortDoesNothing()
{
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ZybTestAccess::stopTicker(window);
    ConfiguratorForm &form = ZybTestAccess::form(window);
    ZybTestAccess::tick(window);
    QMetaObject::invokeMethod(&window, "ZYBConnectButtonPressed");
    ZybTestAccess::tick(window);
    ZybTestAccess::tick(window);
    for (QWidget *job : QList<QWidget *>{form.setRTC, form.readRTC, form.scd30CalButton})
        QVERIFY2(!job->isEnabled(), qPrintable(job->objectName()));
    QCOMPARE(ZybTestAccess::linkState(window), 1000);
    QVERIFY(form.zybComList->isEnabled());
}

// The meta-object's slot indexes are part of the window's interface: the
// sorbent board's logging slots come as pump C's five, then pump D's five.
void StartupTest::slotsInDeclaredOrder()
{
    // The list is built in declaration order and has to add up to 53: 11 named here, 8 for the
    // four Alphasense sensors, 4 for the other sensors, 20 for the pumps' timing options and 10
    // for the logging channels.
    QStringList expected{"UpdateTicker()",
                         "ZYBConnectButtonPressed()",
                         "ZYBDisconnectButtonPressed()",
                         "ZYBWriteButtonPressed()",
                         "ZYBReadButtonPressed()",
                         "ZYBSetRTCPressed()",
                         "ZYBReadRTCPressed()",
                         "SampleAlwaysPowerOnClicked()",
                         "SampleNextPowerOnClicked()",
                         "SampleSpecificTimeClicked()",
                         "SCD30CalButtonPressed()"};
    for (int sensor = 1; sensor <= 4; ++sensor) {
        expected << QString("Alphasense%1GasModeChanged(bool)").arg(sensor)
                 << QString("Alphasense%1ModeChanged(bool)").arg(sensor);
    }
    expected << "SCD30ModeChanged(bool)"
             << "SGP41ModeChanged(bool)"
             << "SFA30ModeChanged(bool)"
             << "SEN55ModeChanged(int)";
    for (const QString pump : {"A", "B", "C", "D"}) {
        for (const char *option :
             {"SampleStartClicked()", "DelayedStartClicked()", "SpecificDateTimeClicked()",
              "FullSampleTimeClicked()", "PartialSampleTimeClicked()"})
            expected << "Pump" + pump + option;
    }
    for (const QString pump : {"C", "D"}) {
        for (const char *channel : {"VSUPPLY", "3V3", "BMP390P", "BMP390T", "Atmo"})
            expected << "Pump" + pump + "Log" + channel + "Changed(bool)";
    }

    const QMetaObject &meta = ZYB_Configurator::staticMetaObject;
    QStringList declared;
    // methodOffset skips the methods inherited from the base classes, so index 0 of the declared
    // list is the window's own first method. A signal, an invokable method or a slot that is not
    // private fails inside the loop.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.access(), QMetaMethod::Private);
        declared << QString::fromLatin1(method.methodSignature());
    }
    // The count is compared first, so that a slot added or dropped shows as a number before the
    // lists are compared entry by entry.
    QCOMPARE(declared.size(), 53);
    QCOMPARE(declared, expected);
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
