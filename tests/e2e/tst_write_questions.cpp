// Write Configuration with live pump pages, against a fully fitted simulated
// instrument at feature level 2: which questions come, in which order, that
// each is asked once, and that a No to any of them sends nothing.
#include "support/instrument_fixture.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

const QString confirmation = QStringLiteral("Write configuration data to the ZYBv2.");
const QString past = QStringLiteral("Start Date and Time In Past");

QString Early(char pump)
{
    return QStringLiteral("Pump %1 Start Date/Time Early").arg(pump);
}

QString Late(char pump)
{
    return QStringLiteral("Pump %1 Start Date/Time Late").arg(pump);
}

QString Delay(char pump)
{
    return QStringLiteral("Pump %1 Delay Longer Than Sample Duration").arg(pump);
}

// A pump's start: at a time relative to the sample start, or after a delay.
struct PumpStart
{
    char pump;
    bool specific;
    // For a specific start this is the distance from the sample start, and a negative value lies
    // before it. Otherwise it is the length of the delay.
    int minutes;
};

using Answer = MessageBoxAnswerer::Answer;

// Gives count times Yes. Adding a list with one more answer makes a row that agrees up to a
// certain question: Yes(2) plus a No refuses the third.
QList<Answer> Yes(int count)
{
    return QList<Answer>(count, MessageBoxAnswerer::Yes);
}

template <typename Widget>
Widget *PumpWidget(const InstrumentFixture &fixture, char pump, const QString &suffix)
{
    // The name is put together from the pump's letter, so 'A' with "DelayDays" finds
    // pumpADelayDays. A name or type that does not fit gives null.
    return fixture.window->findChild<Widget *>(QStringLiteral("pump") + pump + suffix);
}

} // namespace

// Declared as a meta type so that a list of pump starts can be a column of the data table.
Q_DECLARE_METATYPE(PumpStart)

class WriteQuestionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void questions_data();
    void questions();

private:
    void SetPumpStart(const PumpStart &start, const QDateTime &sampleStart);

    // One connected instrument serves all rows, because connecting and reading come only once in
    // initTestCase. What a row leaves in the form or the instrument is still there for the next
    // one, so each row has to set whatever it relies on.
    std::unique_ptr<InstrumentFixture> fixture;
};

void WriteQuestionsTest::initTestCase()
{
    fixture = std::make_unique<InstrumentFixture>(SimulatedInstrument(BoardSet::fullyFitted()),
                                                  InstrumentFixture::SteppedClock);
    // The level is set before the start, because the window learns it while connecting.
    fixture->instrument([](SimulatedInstrument &instrument) { instrument.setFeatureLevel(2); });
    QVERIFY(fixture->start());
    QVERIFY(fixture->connectAndRead());
}

void WriteQuestionsTest::cleanupTestCase()
{
    fixture.reset();
}

void WriteQuestionsTest::questions_data()
{
    QTest::addColumn<bool>("specificTime");
    QTest::addColumn<int>("startFromNow"); // minutes
    QTest::addColumn<int>("duration");     // minutes
    QTest::addColumn<QList<PumpStart>>("pumps");
    QTest::addColumn<QString>("pumpNotFitted");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("written");

    // With a sample of 60 minutes each pump raises one question: A starts a minute before the
    // sample, B starts just when it stops, C's delay equals the duration and D's exceeds it by a
    // minute.
    const QList<PumpStart> everyFault = {
        {'A', true, -1}, {'B', true, 60}, {'C', false, 60}, {'D', false, 61}};
    const QStringList everyQuestion = {confirmation, past,       Early('A'),
                                       Late('B'),    Delay('C'), Delay('D')};
    QTest::newRow("every question in order, all Yes")
        << true << -5 << 60 << everyFault << "" << Yes(6) << everyQuestion << true;
    QTest::newRow("No to the confirmation")
        << true << -5 << 60 << everyFault << "" << QList<Answer>{MessageBoxAnswerer::No}
        << QStringList{confirmation} << false;
    QTest::newRow("No to the third question")
        << true << -5 << 60 << everyFault << "" << Yes(2) + QList<Answer>{MessageBoxAnswerer::No}
        << everyQuestion.mid(0, 3) << false;
    // Escape has to count as a No, even after five times Yes.
    QTest::newRow("Escape at the last question")
        << true << -5 << 60 << everyFault << ""
        << Yes(5) + QList<Answer>{MessageBoxAnswerer::Escape} << everyQuestion << false;
    // The duration is one minute. A starts with the sample and is not early, and C's delay of 0 is
    // shorter than 1, so neither is asked about. B at 1 is already at the stop, and D's delay of 1
    // equals the duration, so both are.
    QTest::newRow("boundaries: the start, the stop and a delay of the duration")
        << true << 2 << 1
        << QList<PumpStart>{{'A', true, 0}, {'B', true, 1}, {'C', false, 0}, {'D', false, 1}} << ""
        << Yes(3) << QStringList{confirmation, Late('B'), Delay('D')} << true;
    QTest::newRow("no duration: a start with the sample is late, no delay short enough")
        << true << 2 << 0 << QList<PumpStart>{{'C', true, 0}, {'D', false, 0}} << ""
        << Yes(2) + QList<Answer>{MessageBoxAnswerer::No}
        << QStringList{confirmation, Late('C'), Delay('D')} << false;
    // Such a sample has no set start time to compare with. A's start 600 minutes before it raises
    // no question, while B's delay of 60 still reaches the duration.
    QTest::newRow("a power-on sample: delays only")
        << false << 2 << 60 << QList<PumpStart>{{'A', true, -600}, {'B', false, 60}} << ""
        << Yes(1) + QList<Answer>{MessageBoxAnswerer::No} << QStringList{confirmation, Delay('B')}
        << false;
    // A read that finds no pump on board B puts its start settings out of use.
    QTest::newRow("a pump without start settings takes no part")
        << true << 2 << 60 << QList<PumpStart>{{'B', true, -1}, {'A', false, 60}} << "B"
        << Yes(1) + QList<Answer>{MessageBoxAnswerer::No} << QStringList{confirmation, Delay('A')}
        << false;
}

void WriteQuestionsTest::SetPumpStart(const PumpStart &start, const QDateTime &sampleStart)
{
    QRadioButton *option = PumpWidget<QRadioButton>(
        *fixture, start.pump, start.specific ? "SpecificDateTime" : "DelayedStart");
    // What a read may leave checked although the user could not choose it.
    if (option->isEnabled())
        option->click();
    else
        option->setChecked(true);
    if (start.specific) {
        PumpWidget<QDateTimeEdit>(*fixture, start.pump, "StartDateTime")
            ->setDateTime(sampleStart.addSecs(60 * start.minutes));
        return;
    }
    // The delay is split over three boxes: 61 minutes become 0 days, 1 hour and 1 minute. All
    // three are set each time, so nothing of an earlier row's delay remains.
    PumpWidget<QSpinBox>(*fixture, start.pump, "DelayDays")->setValue(start.minutes / 1440);
    PumpWidget<QSpinBox>(*fixture, start.pump, "DelayHours")->setValue(start.minutes % 1440 / 60);
    PumpWidget<QSpinBox>(*fixture, start.pump, "DelayMinutes")->setValue(start.minutes % 60);
}

void WriteQuestionsTest::questions()
{
    QFETCH(bool, specificTime);
    QFETCH(int, startFromNow);
    QFETCH(int, duration);
    QFETCH(QList<PumpStart>, pumps);
    QFETCH(QString, pumpNotFitted);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, written);
    ConfiguratorForm &form = fixture->form();
    if (!pumpNotFitted.isEmpty()) {
        fixture->instrument([&](SimulatedInstrument &instrument) {
            instrument.setPumpFitted(pumpNotFitted.at(0), false);
        });
        // The change in the instrument reaches the form only through a new read, which asks its
        // own question first.
        fixture->boxes.queue(MessageBoxAnswerer::Yes);
        InstrumentFixture::press(form.zybRead);
        QTRY_VERIFY_WITH_TIMEOUT(fixture->idleAndConnected() && form.zybRead->isEnabled(), 15000);
    }

    // Puts the pumps back to starting with the sample, which raises no question while the sample
    // has a duration. Otherwise a pump that the row does not mention would keep the start of an
    // earlier row.
    for (char pump : {'A', 'B', 'C', 'D'}) {
        QRadioButton *sampleStart = PumpWidget<QRadioButton>(*fixture, pump, "SampleStart");
        if (sampleStart->isEnabled())
            sampleStart->click();
    }
    (specificTime ? form.specificTime : form.nextPowerOn)->click();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The seconds are cut off, so the start is a whole minute. With 2 minutes it lies between one
    // and two minutes ahead, which leaves time to press the button before it is past.
    const QDateTime start =
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC)
            .addSecs(60 * startFromNow);
    form.startDateTime->setDateTime(start);
    form.durationDays->setValue(duration / 1440);
    form.durationHours->setValue(duration % 1440 / 60);
    form.durationMinutes->setValue(duration % 60);
    for (const PumpStart &pumpStart : pumps)
        SetPumpStart(pumpStart, start);

    // The log and the list of boxes are emptied last, so the connect, the read above and earlier
    // rows do not count in the comparisons.
    fixture->instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    fixture->boxes.boxes.clear();
    for (Answer answer : answers)
        fixture->boxes.queue(answer);
    // A question beyond those expected is answered No, and shows in the list.
    fixture->boxes.setStanding(MessageBoxAnswerer::No);
    InstrumentFixture::press(form.zybWrite);
    fixture->boxes.clearStanding();
    // The questions are all asked within the press, so the list is complete here. Comparing it
    // whole checks the order and that none is asked twice.
    QCOMPARE(fixture->boxes.titles(), questions);
    // Each question defaults to No, so pressing Enter without reading it does not send anything.
    for (const AnsweredBox &box : fixture->boxes.boxes)
        QCOMPARE(box.defaultButton, QMessageBox::No);

    if (!written) {
        // After a No the window must be back at rest at once, with its buttons usable, so this is
        // checked without waiting.
        QCOMPARE(fixture->stage(), 0);
        QVERIFY(form.zybWrite->isEnabled() && form.zybRead->isEnabled() &&
                form.setRTC->isEnabled());
        QCOMPARE(fixture->requests("cfg_set"), QStringList());
        return;
    }
    // The buttons have to be locked as soon as the press returns, or a second action could start
    // in the middle of the write.
    QVERIFY(!form.zybWrite->isEnabled() && !form.readRTC->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(fixture->idleAndConnected() && form.zybWrite->isEnabled(), 15000);
    const QStringList sent = fixture->requests("cfg_set");
    // Only the two ends of the write are fixed here: it begins with 0020 and finishes with C001.
    QCOMPARE(sent.first(), QString("0020"));
    QCOMPARE(sent.last(), QString("C001"));
}

QTEST_MAIN(WriteQuestionsTest)
#include "tst_write_questions.moc"
