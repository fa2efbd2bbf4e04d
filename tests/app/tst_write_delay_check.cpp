// The pump delay question as the Write button gathers it from the window:
// the sample's duration from the main page's boxes against a pump's delay
// from its own, on a window whose link talks to the simulated instrument in
// the same thread.
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

class WriteDelayCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void delayAgainstDuration_data();
    void delayAgainstDuration();
};

void WriteDelayCheckTest::delayAgainstDuration_data()
{
    QTest::addColumn<QList<int>>("sampleDuration"); // days, hours, minutes
    QTest::addColumn<QList<int>>("pumpDelay");      // days, hours, minutes
    QTest::addColumn<bool>("asks");
    QTest::newRow("2 h sample, 59 min delay") << QList{0, 2, 0} << QList{0, 0, 59} << false;
    QTest::newRow("2 h 30 min sample, 2 h 29 min delay")
        << QList{0, 2, 30} << QList{0, 2, 29} << false;
    QTest::newRow("2 h 30 min sample, 2 h 30 min delay")
        << QList{0, 2, 30} << QList{0, 2, 30} << true;
    QTest::newRow("1 d sample, 23 h 59 min delay") << QList{1, 0, 0} << QList{0, 23, 59} << false;
    QTest::newRow("5 h sample, 1 d delay") << QList{0, 5, 0} << QList{1, 0, 0} << true;
}

void WriteDelayCheckTest::delayAgainstDuration()
{
    QFETCH(QList<int>, sampleDuration);
    QFETCH(QList<int>, pumpDelay);
    QFETCH(bool, asks);
    SteppedWindow stepped;
    // Pump starts are offered from feature level 2 on.
    stepped.instrument->setFeatureLevel(2);
    QVERIFY(stepped.connectAndRead());
    ConfiguratorForm &form = stepped.form();

    form.nextPowerOn->click();
    form.durationDays->setValue(sampleDuration[0]);
    form.durationHours->setValue(sampleDuration[1]);
    form.durationMinutes->setValue(sampleDuration[2]);
    for (QRadioButton *atSampleStart :
         {form.pumpBSampleStart, form.pumpCSampleStart, form.pumpDSampleStart})
        atSampleStart->click();
    form.pumpADelayedStart->click();
    form.pumpADelayDays->setValue(pumpDelay[0]);
    form.pumpADelayHours->setValue(pumpDelay[1]);
    form.pumpADelayMinutes->setValue(pumpDelay[2]);

    MessageBoxAnswerer boxes;
    boxes.setStanding(MessageBoxAnswerer::No);
    boxes.answerTitled("Write configuration data to the ZYBv2.", MessageBoxAnswerer::Yes);
    form.zybWrite->click();
    QStringList expected{"Write configuration data to the ZYBv2."};
    if (asks)
        expected << "Pump A Delay Longer Than Sample Duration";
    QCOMPARE(boxes.titles(), expected);
}

QTEST_MAIN(WriteDelayCheckTest)
#include "tst_write_delay_check.moc"
