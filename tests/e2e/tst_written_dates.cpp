// A written date travels with its year modulo 100, so every date edit whose
// value is written ends where the instrument's dates end: 2000-01-01 00:00
// to 2099-12-31 23:59 UTC, in a local zone off UTC too. A date outside can be
// neither entered nor written, and what the edit shows is what the
// instrument stores and reads back.
#include "support/instrument_fixture.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

const QDateTime firstDate = utc(2000, 1, 1, 0, 0);
const QDateTime lastDate = utc(2099, 12, 31, 23, 59, 59);

} // namespace

class WrittenDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editsEndWhereTheInstrumentsDatesEnd_data();
    void editsEndWhereTheInstrumentsDatesEnd();
    void outsideDatesAreNeverWritten_data();
    void outsideDatesAreNeverWritten();
};

void WrittenDatesTest::initTestCase()
{
    // Half an hour off the hour, so that a limit taken as local time shows.
    qputenv("TZ", "XST-05:30");
    tzset();
    QCOMPARE(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toUTC(), utc(1999, 12, 31, 18, 30));
}

void WrittenDatesTest::editsEndWhereTheInstrumentsDatesEnd_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : {"startDateTime", "pumpAStartDateTime", "pumpBStartDateTime",
                             "pumpCStartDateTime", "pumpDStartDateTime"})
        QTest::newRow(edit) << edit;
}

void WrittenDatesTest::editsEndWhereTheInstrumentsDatesEnd()
{
    QFETCH(QString, edit);
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    auto *dateTime = window.findChild<QDateTimeEdit *>(edit);
    QVERIFY(dateTime);
    QCOMPARE(dateTime->minimumDateTime(), firstDate);
    QCOMPARE(dateTime->maximumDateTime(), lastDate);

    dateTime->setDateTime(utc(2101, 5, 6, 7, 8));
    QCOMPARE(dateTime->dateTime(), lastDate);
    QCOMPARE(dateTime->text(), QString("12/31/2099 23:59"));
    dateTime->setDateTime(utc(1999, 12, 31, 23, 59));
    QCOMPARE(dateTime->dateTime(), firstDate);
    QCOMPARE(dateTime->text(), QString("01/01/2000 00:00"));

    // Nor by stepping, as the arrow keys and the wheel do: the year stops at
    // the limits.
    dateTime->setDateTime(utc(2098, 6, 1, 12, 0));
    dateTime->setCurrentSection(QDateTimeEdit::YearSection);
    dateTime->stepBy(3);
    QCOMPARE(dateTime->date().year(), 2099);
    dateTime->setDateTime(utc(2001, 6, 1, 12, 0));
    dateTime->setCurrentSection(QDateTimeEdit::YearSection);
    dateTime->stepBy(-3);
    QCOMPARE(dateTime->date().year(), 2000);
}

void WrittenDatesTest::outsideDatesAreNeverWritten_data()
{
    QTest::addColumn<QDateTime>("entered");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written"); // the packed start date-time
    QTest::newRow("2101 becomes the last date")
        << utc(2101, 5, 6, 7, 8) << "12/31/2099 23:59" << QByteArray::fromHex("cfe3173b");
    QTest::newRow("1999 becomes the first date")
        << utc(1999, 12, 31, 23, 59) << "01/01/2000 00:00" << QByteArray::fromHex("10800000");
    QTest::newRow("the last date itself")
        << utc(2099, 12, 31, 23, 59) << "12/31/2099 23:59" << QByteArray::fromHex("cfe3173b");
}

void WrittenDatesTest::outsideDatesAreNeverWritten()
{
    QFETCH(QDateTime, entered);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    form.specificTime->click();
    form.startDateTime->setDateTime(entered);
    QCOMPARE(form.startDateTime->text(), shown);

    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(form.zybWrite);
    QTRY_VERIFY(fixture.idleAndConnected() && form.zybWrite->isEnabled());
    QCOMPARE(fixture.lastData("cfg_set", SimulatedInstrument::Schedule).mid(2, 4).toHex(' '),
             written.toHex(' '));

    form.startDateTime->setDateTime(utc(2050, 1, 1, 0, 0));
    InstrumentFixture::press(form.zybRead);
    QTRY_VERIFY(fixture.idleAndConnected() && form.zybRead->isEnabled());
    QCOMPARE(form.startDateTime->text(), shown);
}

QTEST_MAIN(WrittenDatesTest)
#include "tst_written_dates.moc"
