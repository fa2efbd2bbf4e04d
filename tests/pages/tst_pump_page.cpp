// The pump pages fed with frames, without the window: the flow, start,
// duration and cartridge codecs, the enabled fields after a read and after
// the slots, the sorbent board's shared logging word, a pump not fitted, and
// the reset.
#include "core/codecs.h"
#include "core/instrument_configuration.h"
#include "core/pump_fields.h"
#include "pages/pump_bindings.h"
#include "pages/pump_board_page.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

#include <QMainWindow>
#include <QtTest>
#include <ctime>

namespace {

// Drives the pump pages' stages without an instrument: a test builds a reply frame, a stage shows
// it on the widgets, the test clicks or edits, and a write stage's request is compared byte for
// byte. PumpPages holds what this needs: the form, the pages and boards, the last reply and
// request, and the configuration built from the replies. The read always comes first in such a
// test, since a write sends the values held with only the changed widgets laid over them. Tests
// are table driven, and each row builds a PumpPages of its own, so no widget state passes from one
// row to the next.
QByteArray hex(const char *digits)
{
    // fromHex skips characters that are not hex digits, so the spaces in the tests only mark the
    // fields: "01 07d0 0fa0" gives the five bytes 01 07 d0 0f a0.
    return QByteArray::fromHex(digits);
}

// Builds a reply as a stage receives it: the two ParamId bytes first, then the data. An empty
// `data` leaves a frame with the ParamId alone.
ParamFrame Frame(ParamId id, const QByteArray &data)
{
    ParamFrame frame;
    frame.start(id);
    for (char byte : data)
        frame.bytes[frame.length++] = uint8_t(byte);
    return frame;
}

// Drops the two ParamId bytes from a request and keeps the rest. It expects a request that was
// filled in, so write() calls it only after a stage asked for a set.
QByteArray Data(const ParamFrame &request)
{
    return QByteArray(reinterpret_cast<const char *>(request.bytes) + 2, request.length - 2);
}

// Four upper-case digits, group before index: {0x80, 0x64} becomes "8064", the form in which the
// tests name their parameters.
QString IdText(ParamId id)
{
    return QString::asprintf("%02X%02X", id.group, id.index);
}

QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// The four pump pages and their three boards on a form of their own, each
// page added as stage 3 adds it, and the configuration the replies they read
// make: every pump fitted with its start and duration at the sample's, and
// the logging words 0, until a reply says otherwise. A write sends that
// configuration with the widgets' edits laid over it, as the window's does.
class PumpPages
{
public:
    // Builds the fixture in dependency order: the form first, then the pages made on it, then the
    // boards that take pointers to the pages, and the bindings last. After that the configuration
    // is fed one reply per parameter, so that a write has a held value to start from even in a
    // test that reads only one parameter.
    explicit PumpPages(int featureLevel)
        : featureLevel(featureLevel), asRead(PumpBoardFields(), featureLevel)
    {
        form.setupUi(&window);
        // The order A, B, C, D matters, because pump() finds a page by the distance of its letter
        // from 'A'.
        const PumpTable tables[] = {PumpATable(), PumpBTable(), PumpCTable(), PumpDTable()};
        for (const PumpTable &table : tables)
            pumps.append(std::make_shared<PumpPage>(form, table));
        // The boards go in as A, B, sorbent, the order board() counts on. Pumps C and D share the
        // third one.
        boards.append(std::make_shared<PumpBoardPage>(PumpABoardTable(), QList{pump('A')}));
        boards.append(std::make_shared<PumpBoardPage>(PumpBBoardTable(), QList{pump('B')}));
        boards.append(
            std::make_shared<PumpBoardPage>(SorbentBoardTable(), QList{pump('C'), pump('D')}));
        for (const auto &page : pumps) {
            page->AddPage(featureLevel);
            const PumpParamIds &ids = page->Table().ids;
            // Fitted flag 01, a flow setting of 0 and the largest maximum, 0xffff. A first byte of
            // 00 would mean a pump that is not fitted.
            asRead.TakeReply(Frame(ids.flow, hex("01 0000 ffff")));
            asRead.TakeReply(Frame(ids.start, QByteArray(8, '\0')));
            asRead.TakeReply(Frame(ids.duration, QByteArray(4, '\0')));
            asRead.TakeReply(Frame(ids.cartridgeId, QByteArray(16, '\0')));
        }
        for (const PumpBoardTable &board :
             {PumpABoardTable(), PumpBBoardTable(), SorbentBoardTable()})
            asRead.TakeReply(Frame(board.loggingMask, QByteArray(4, '\0')));
        QList<PumpPage *> pages;
        for (const auto &page : pumps)
            pages.append(page.get());
        bindings = PumpBindings(pages);
    }

    // The configuration a write sends now.
    InstrumentConfiguration shown() const
    {
        // Works on a copy, so edits never reach `asRead`. Each call starts again from the values
        // read and lays over them what the widgets say at that moment.
        InstrumentConfiguration laidOver = asRead;
        for (const SettingBinding &binding : bindings) {
            // Skips a setting that does not exist at this feature level and one the configuration
            // holds no value for, so Edit is called only on a value that is there.
            if (!binding.fitted(featureLevel) || !laidOver.Has(binding.board, binding.key))
                continue;
            // No value means the user changed nothing here, and the value held stays, even one the
            // widget could only show clamped. That is how a delay of 400 days survives a box that
            // ends at 300.
            if (const std::optional<QJsonValue> value = binding.edited(featureLevel))
                laidOver.Edit(binding.board, binding.key, *value);
        }
        return laidOver;
    }

    PumpPage *pump(char letter) const { return pumps[letter - 'A'].get(); }
    // Pumps A and B have a board each. C gives index 2 and D gives 3, which is cut to 2, so both
    // land on the sorbent board.
    PumpBoardPage &board(char letter) const { return *boards[std::min(letter - 'A', 2)]; }
    // Widgets are found by object name, such as "pumpCDelayDays". A wrong suffix gives null, which
    // most callers dereference at once, so suffixes must match the form exactly.
    QWidget *widget(char letter, const QString &suffix) const
    {
        return window.findChild<QWidget *>(QStringLiteral("pump") + letter + suffix);
    }
    template <typename Widget> Widget *find(char letter, const QString &suffix) const
    {
        return qobject_cast<Widget *>(widget(letter, suffix));
    }

    // Runs one stage of pump `letter`'s board with `reply` as the reply read.
    StageStep run(char letter, int stage, const ParamFrame &replyRead = ParamFrame())
    {
        reply = replyRead;
        // A frame shorter than a ParamId is no reply, as with the default argument for write
        // stages. A real one goes into the configuration before the stage runs, so the stage
        // already sees the values it is about to show.
        if (reply.length >= 2)
            asRead.TakeReply(reply);
        // Taken anew for each stage, so edits made between two calls count. The stage receives
        // only a pointer to this local, valid until RunStage returns.
        const InstrumentConfiguration configuration = shown();
        const std::optional<StageStep> step =
            board(letter).RunStage(stage, {reply, request, featureLevel, &configuration});
        // A stage the board does not know is an error in the test itself, so the run is aborted
        // here instead of failing a comparison later on.
        if (!step)
            qFatal("No stage %d on the board of pump %c", stage, letter);
        return *step;
    }

    // The stage that reads `reply` to the request of `parameter`.
    StageStep show(char letter, int readStep, const QByteArray &data)
    {
        const PumpTable &table = pump(letter)->Table();
        // Indexed by ReadStep, so the two orders must agree. StartReply is 5: it picks ids.start
        // here and the stage five after the flow's reply stage below.
        const ParamId ids[] = {table.ids.flow,    table.ids.installed,   table.ids.runTime,
                               table.ids.volume,  table.ids.cartridgeId, table.ids.start,
                               table.ids.duration};
        return run(letter, table.flowReplyStage + readStep, Frame(ids[readStep], data));
    }

    // The request of pump `letter`'s write stage `writeStep`, or nothing.
    std::optional<QByteArray> write(char letter, int writeStep)
    {
        // Cleared first, so that bytes of an earlier request cannot pass for this stage's.
        request = ParamFrame();
        const StageStep step = run(letter, pump(letter)->Table().firstWriteStage + writeStep);
        // A stage may decide to send nothing, as for an unchanged cartridge or a pump that is not
        // fitted. The empty optional lets a test tell that from a set with empty data.
        if (step.transaction != StageStep::Transaction::Set)
            return std::nullopt;
        // The ParamId is text but the data stays raw bytes, so the result starts with five
        // characters such as "8022 " and the payload begins at offset 5.
        return IdText({request.bytes[0], request.bytes[1]}).toLatin1() + ' ' + Data(request);
    }

    // Boxes in use on their page, whether or not the page is.
    QStringList enabledBoxes(char letter) const
    {
        QStringList names;
        for (const QCheckBox *box : widget(letter, "Logging")->findChildren<QCheckBox *>()) {
            // isEnabledTo stops at the page and leaves out the page's own state and that of the
            // tabs around it. isEnabled would report no box at all on a page that is out of use.
            if (box->isEnabledTo(pump(letter)->Page()))
                names.append(box->objectName());
        }
        return names;
    }
    // Looks at the check marks alone: a disabled box that is still checked is listed too.
    QStringList checkedBoxes(char letter) const
    {
        QStringList names;
        for (const QCheckBox *box : widget(letter, "Logging")->findChildren<QCheckBox *>()) {
            if (box->isChecked())
                names.append(box->objectName());
        }
        return names;
    }

    // Declared first and therefore destroyed last, after the pages and boards that work on its
    // widgets.
    QMainWindow window;
    ConfiguratorForm form;
    int featureLevel;
    ParamFrame reply;
    // Filled by a stage and kept until the next one writes to it. run() does not clear it, so a
    // test reads it right after the stage it is about.
    ParamFrame request;
    // What the replies have said so far, without the widgets' edits. shown() lays those over a
    // copy.
    InstrumentConfiguration asRead;

private:
    // Made once from plain pointers to the pages, which `pumps` keeps alive.
    SettingBindings bindings;
    QList<std::shared_ptr<PumpPage>> pumps;
    QList<std::shared_ptr<PumpBoardPage>> boards;
};

// Offsets from a pump's flow reply stage, in the order its parameters are read. show() uses the
// same number as an index into its list of ParamIds, so a new step has to go into both places.
enum ReadStep
{
    FlowReply,
    InstalledReply,
    RunTimeReply,
    VolumeReply,
    CartridgeReply,
    StartReply,
    DurationReply
};

// Offsets from a pump's first write stage: the cartridge is 0 and the duration 3. Reordering them
// would make write() run a different stage.
enum WriteStep
{
    CartridgeWrite,
    FlowWrite,
    StartWrite,
    DurationWrite
};

QStringList Prefixed(const QString &prefix, const QStringList &suffixes)
{
    QStringList names;
    for (const QString &suffix : suffixes)
        names.append(prefix + suffix);
    return names;
}

// The five channels that belong to the sorbent board as a whole and have a box on both pump C's
// and pump D's page. They take bits 0 to 3 and bit 26 of the logging word. The order is that of
// the boxes on the form, because the lists are compared element by element.
const QStringList sharedSuffixes = {"LogVSUPPLY", "Log3V3", "LogBMP390P", "LogBMP390T", "LogAtmo"};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row its
// "_data" partner adds. initTestCase is a reserved name: it runs once, before all the others.
class TestPumpPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flowShownAndWritten_data();
    void flowShownAndWritten();
    void startShownAndWritten_data();
    void startShownAndWritten();
    void clicksAndEditsOnTheHeldValues_data();
    void clicksAndEditsOnTheHeldValues();
    void durationShownAndWritten_data();
    void durationShownAndWritten();
    void optionSlotsEnableTheirFields_data();
    void optionSlotsEnableTheirFields();
    void writeRoute_data();
    void writeRoute();
    void cartridgeRecord_data();
    void cartridgeRecord();
    void sharedLoggingWord_data();
    void sharedLoggingWord();
    void sharedBoxesInStep();
    void pumpNotFitted_data();
    void pumpNotFitted();
    void resetRestoresBothSorbentPages();
    void resetClearsDelaysDurationsAndReadings_data();
    void resetClearsDelaysDurationsAndReadings();
    void filterLoggingMaskBitByBit_data();
    void filterLoggingMaskBitByBit();
};

// The reply holds a fitted flag, the setting and the maximum, each of the last two in two bytes.
// Pumps A and B count thousandths, so 0x07d0 = 2000 shows 2.0 and an edit to 1.234 writes 1234 =
// 0x04d2. Pumps C and D count hundredths, so 0x00c8 = 200 also shows 2.0.
void TestPumpPage::flowShownAndWritten_data()
{
    QTest::addColumn<char>("pump");
    QTest::addColumn<QByteArray>("replyData");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("edited");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("A, L/min") << 'A' << hex("01 07d0 0fa0") << 2.0 << 4.0 << 1.234 << hex("04d2");
    // 0x1388 is 5000, above the maximum of 0x0fa0 = 4000, so the box shows 4.0 instead of 5.0.
    QTest::newRow("B, a setting above the maximum")
        << 'B' << hex("01 1388 0fa0") << 4.0 << 4.0 << 3.999 << hex("0f9f");
    QTest::newRow("C, mL/min") << 'C' << hex("01 00c8 01f4") << 2.0 << 5.0 << 2.5 << hex("00fa");
    // 1.15 has no exact binary form, and times 100 it comes out just below 115. The expected
    // 0x0073 = 115 therefore needs rounding; cutting off the fraction would give 114.
    QTest::newRow("D, hundredths")
        << 'D' << hex("01 0001 ffff") << 0.01 << 655.35 << 1.15 << hex("0073");
    // Without the maximum the whole reply counts as zero. The box then has the range 0 to 0, so
    // the edit to 1.0 is clamped and 0000 is written.
    QTest::newRow("reply without the maximum")
        << 'A' << hex("01 07d0") << 0.0 << 0.0 << 1.0 << hex("0000");
}

void TestPumpPage::flowShownAndWritten()
{
    QFETCH(char, pump);
    QFETCH(QByteArray, replyData);
    QFETCH(double, shown);
    QFETCH(double, maximum);
    QFETCH(double, edited);
    QFETCH(QByteArray, written);
    PumpPages pages(3);
    QDoubleSpinBox *flow = pages.find<QDoubleSpinBox>(pump, "FlowRate");
    const StageStep step = pages.show(pump, FlowReply, replyData);
    // Handling the flow's reply also prepares the next request: the stage moves on by one and asks
    // for the installation time.
    QCOMPARE(step.nextStage, pages.pump(pump)->Table().flowReplyStage + 1);
    QCOMPARE(IdText({pages.request.bytes[0], pages.request.bytes[1]}),
             IdText(pages.pump(pump)->Table().ids.installed));
    QCOMPARE(flow->maximum(), maximum);
    QCOMPARE(flow->value(), shown);

    // setValue clamps to the maximum the reply has just set, so the read has to come before the
    // edit.
    flow->setValue(edited);
    const QByteArray id = IdText(pages.pump(pump)->Table().ids.flow).toLatin1();
    QCOMPARE(pages.write(pump, FlowWrite), id + ' ' + written);
}

// A start is eight bytes: delay days in two, hours and minutes in one each, then a date word, an
// hour and a minute. All zero means the pump starts with the sample.
void TestPumpPage::startShownAndWritten_data()
{
    QTest::addColumn<QByteArray>("replyData");
    QTest::addColumn<bool>("sampleAtSpecificTime");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QList<int>>("delay");
    QTest::addColumn<QByteArray>("writtenBack");

    // The word is the sum of 0x6000 for June, 0x0080 for day 1 and 0x001e for year 30, followed by
    // hour 8 and minute 0.
    const QByteArray date = hex("609e 08 00"); // 1 June 2030 08:00
    QTest::newRow("at sample start") << hex("0000 00 00 00000000") << true << "SampleStart"
                                     << QList<int>{0, 0, 0} << hex("00000000 00000000");
    QTest::newRow("delayed") << hex("0001 02 03 00000000") << true << "DelayedStart"
                             << QList<int>{1, 2, 3} << hex("0001 02 03 00000000");
    QTest::newRow("specific") << hex("00000000") + date << true << "SpecificDateTime"
                              << QList<int>{0, 0, 0} << hex("00000000") + date;
    // Starts the options cannot show go back unchanged as they were read.
    QTest::newRow("specific while the sample starts at power-on")
        << hex("00000000") + date << false << "SampleStart" << QList<int>{0, 0, 0}
        << hex("00000000") + date;
    // With both a delay and a date present the delay decides which option is shown. The date is
    // not dropped, though: it goes back as long as nothing is edited.
    QTest::newRow("delay and date: delayed") << hex("0000 00 05") + date << true << "DelayedStart"
                                             << QList<int>{0, 0, 5} << hex("0000 00 05") + date;
    // 0x0190 is 400 days, 0x18 is 24 hours and 0x3c is 60 minutes, each past the end of its box,
    // which shows 300, 23 and 59. The write still returns the bytes read.
    QTest::newRow("delay beyond the boxes")
        << hex("0190 18 3c 00000000") << true << "DelayedStart" << QList<int>{300, 23, 59}
        << hex("0190 18 3c 00000000");
    QTest::newRow("short reply") << hex("0000") << true << "SampleStart" << QList<int>{0, 0, 0}
                                 << hex("00000000 00000000");
}

void TestPumpPage::startShownAndWritten()
{
    QFETCH(QByteArray, replyData);
    QFETCH(bool, sampleAtSpecificTime);
    QFETCH(QString, option);
    QFETCH(QList<int>, delay);
    QFETCH(QByteArray, writtenBack);
    PumpPages pages(2);
    // Whether the sample's own start box is in use tells the pump page if the sample starts at a
    // set time. It must be set before the read, as the option shown depends on it.
    pages.form.startDateTime->setEnabled(sampleAtSpecificTime);
    // Fields left over from before the read, all enabled.
    pages.find<QRadioButton>('B', "DelayedStart")->setChecked(true);
    pages.find<QDateTimeEdit>('B', "StartDateTime")->setDateTime(Utc(2029, 1, 2, 3, 4));

    const StageStep step = pages.show('B', StartReply, replyData);
    QCOMPARE(step.nextStage, 407);
    QVERIFY(pages.find<QRadioButton>('B', option)->isChecked());
    const QList<int> shownDelay = {pages.find<QSpinBox>('B', "DelayDays")->value(),
                                   pages.find<QSpinBox>('B', "DelayHours")->value(),
                                   pages.find<QSpinBox>('B', "DelayMinutes")->value()};
    QCOMPARE(shownDelay, delay);
    // Only the fields of the option read are editable.
    for (const char *box : {"DelayDays", "DelayHours", "DelayMinutes"})
        QCOMPARE(pages.widget('B', box)->isEnabled(), option == "DelayedStart");
    // The date box follows the option that was read, while the radio button below follows the
    // sample: a date can be chosen only when the sample itself starts at a set time.
    QCOMPARE(pages.widget('B', "StartDateTime")->isEnabled(), option == "SpecificDateTime");
    QCOMPARE(pages.widget('B', "SpecificDateTime")->isEnabled(), sampleAtSpecificTime);
    if (option == "SpecificDateTime")
        QCOMPARE(pages.find<QDateTimeEdit>('B', "StartDateTime")->dateTime(),
                 Utc(2030, 6, 1, 8, 0));

    // Nothing was edited after the read, so this write must return the bytes held, including those
    // the widgets cannot show.
    QCOMPARE(pages.write('B', StartWrite), "8064 " + writtenBack);
}

void TestPumpPage::clicksAndEditsOnTheHeldValues_data()
{
    QTest::addColumn<bool>("sampleAtSpecificTime");
    QTest::addColumn<int>("readStep");
    QTest::addColumn<QByteArray>("replyData");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QByteArray>("written");

    const QByteArray date = hex("609e 08 00"); // 1 June 2030 08:00
    // A click that changes no encoding is no change.
    QTest::newRow("date behind a power-on sample, its option clicked")
        << false << int(StartReply) << hex("00000000") + date << QStringList{"SampleStart"}
        << hex("00000000") + date;
    // 0xc8 is 200 hours, while the hours box ends at 23. Encoding the boxes after the click would
    // send 23 (0x17), so the expected 0xc8 shows that the value held is kept.
    QTest::newRow("delay of 200 hours, its option clicked")
        << true << int(StartReply) << hex("0000 c8 00 00000000") << QStringList{"DelayedStart"}
        << hex("0000 c8 00 00000000");
    // What counts is the state at the write, not the clicks on the way. Back on the option that
    // was read, the held 200 hours are sent again.
    QTest::newRow("another option, then the shown one again")
        << true << int(StartReply) << hex("0000 c8 00 00000000")
        << QStringList{"SampleStart", "DelayedStart"} << hex("0000 c8 00 00000000");
    QTest::newRow("another option clicked")
        << true << int(StartReply) << hex("0000 c8 00 00000000") << QStringList{"SampleStart"}
        << hex("00000000 00000000");
    // An edited box goes as edited, its clamped siblings as held; the option
    // shown carries no date.
    QTest::newRow("delay days edited beside 200 hours")
        << true << int(StartReply) << hex("0000 c8 05 00000000") << QStringList{"DelayDays=3"}
        << hex("0003 c8 05 00000000");
    QTest::newRow("delay and date, the delay edited")
        << true << int(StartReply) << hex("0000 00 05") + date << QStringList{"DelayMinutes=7"}
        << hex("0000 00 07 00000000");
    // Once the sample starts at a time, a date the page never showed would
    // start the pump: it goes no longer.
    QTest::newRow("date behind a power-on sample, the sample then timed")
        << false << int(StartReply) << hex("00000000") + date << QStringList{"sample timed"}
        << hex("00000000 00000000");
    QTest::newRow("duration of 48 hours, its option clicked")
        << true << int(DurationReply) << hex("0001 30 00") << QStringList{"PartialSample"}
        << hex("0001 30 00");
    // Only the minutes were touched, so 05 comes from the box and ffff, or 65,535 days, from the
    // reply.
    QTest::newRow("duration minutes edited beside 65,535 days")
        << true << int(DurationReply) << hex("ffff 00 00") << QStringList{"DurationMinutes=5"}
        << hex("ffff 00 05");
    QTest::newRow("full sample clicked") << true << int(DurationReply) << hex("ffff 30 00")
                                         << QStringList{"FullSample"} << hex("00000000");
}

void TestPumpPage::clicksAndEditsOnTheHeldValues()
{
    QFETCH(bool, sampleAtSpecificTime);
    QFETCH(int, readStep);
    QFETCH(QByteArray, replyData);
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, written);
    PumpPages pages(2);
    PumpPage *pump = pages.pump('B');
    pages.form.startDateTime->setEnabled(sampleAtSpecificTime);
    pages.show('B', readStep, replyData);
    // Gives each action name its slot. An action missing here would yield a null member pointer at
    // the call below, so new rows must use one of these names, the "Box=value" form or "sample
    // timed".
    const QMap<QString, void (PumpPage::*)()> clicks = {
        {"SampleStart", &PumpPage::SampleStartClicked},
        {"DelayedStart", &PumpPage::DelayedStartClicked},
        {"SpecificDateTime", &PumpPage::SpecificDateTimeClicked},
        {"FullSample", &PumpPage::FullSampleClicked},
        {"PartialSample", &PumpPage::PartialSampleClicked}};
    for (const QString &action : actions) {
        // The sample becoming timed takes two steps: its date box is put in use, then the page is
        // told to follow.
        if (action == "sample timed") {
            pages.form.startDateTime->setEnabled(true);
            pump->FollowSampleStart(true);
        } else if (action.contains('=')) {
            const QStringList box = action.split('=');
            pages.find<QSpinBox>('B', box[0])->setValue(box[1].toInt());
        } else {
            (pump->*clicks.value(action))();
        }
    }
    // The rows read either the start or the duration, and the write checked is that of the same
    // parameter: 8064 is pump B's start, 8074 its duration.
    const bool start = readStep == StartReply;
    QCOMPARE(pages.write('B', start ? StartWrite : DurationWrite),
             (start ? "8064 " : "8074 ") + written);
}

// Four bytes: days in two, then hours and minutes, so 0001 06 00 is one day and six hours. Any
// part above zero means a pump run shorter than the sample. All zero, or a reply cut short, means
// the full sample.
void TestPumpPage::durationShownAndWritten_data()
{
    QTest::addColumn<QByteArray>("replyData");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<QByteArray>("writtenBack");
    QTest::newRow("shorter than the sample") << hex("0001 06 00") << true << hex("0001 06 00");
    QTest::newRow("minutes only") << hex("0000 00 01") << true << hex("0000 00 01");
    QTest::newRow("full sample") << hex("0000 00 00") << false << hex("00000000");
    QTest::newRow("short reply") << hex("0001") << false << hex("00000000");
}

void TestPumpPage::durationShownAndWritten()
{
    QFETCH(QByteArray, replyData);
    QFETCH(bool, partial);
    QFETCH(QByteArray, writtenBack);
    PumpPages pages(2);
    // Starts from the opposite option, so a read that left the buttons alone would fail the check.
    pages.find<QRadioButton>('D', "PartialSample")->setChecked(!partial);

    // Pump D's part ends the sorbent board's read at its logging word.
    const StageStep step = pages.show('D', DurationReply, replyData);
    QCOMPARE(step.transaction, StageStep::Transaction::None);
    QCOMPARE(step.nextStage, 598);
    QCOMPARE(pages.find<QRadioButton>('D', "PartialSample")->isChecked(), partial);
    for (const char *box : {"DurationDays", "DurationHours", "DurationMinutes"})
        QCOMPARE(pages.widget('D', box)->isEnabled(), partial);

    QCOMPARE(pages.write('D', DurationWrite), "C161 " + writtenBack);
}

// The two sets of options are independent. A start option decides about the delay and date fields
// and leaves the duration fields enabled as they were; a duration option does the reverse. That is
// why "full sample" expects the delay and the date both enabled.
void TestPumpPage::optionSlotsEnableTheirFields_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("delayEnabled");
    QTest::addColumn<bool>("dateEnabled");
    QTest::addColumn<bool>("durationEnabled");
    QTest::newRow("at sample start") << "SampleStartClicked"
                                     << "SampleStart" << false << false << true;
    QTest::newRow("delayed") << "DelayedStartClicked"
                             << "DelayedStart" << true << false << true;
    QTest::newRow("specific") << "SpecificDateTimeClicked"
                              << "SpecificDateTime" << false << true << true;
    QTest::newRow("full sample") << "FullSampleClicked"
                                 << "FullSample" << true << true << false;
    QTest::newRow("shorter than the sample") << "PartialSampleClicked"
                                             << "PartialSample" << true << true << true;
}

void TestPumpPage::optionSlotsEnableTheirFields()
{
    QFETCH(QString, slot);
    QFETCH(QString, checked);
    QFETCH(bool, delayEnabled);
    QFETCH(bool, dateEnabled);
    QFETCH(bool, durationEnabled);
    PumpPages pages(2);
    PumpPage *pump = pages.pump('C');
    const QMap<QString, void (PumpPage::*)()> handlers = {
        {"SampleStartClicked", &PumpPage::SampleStartClicked},
        {"DelayedStartClicked", &PumpPage::DelayedStartClicked},
        {"SpecificDateTimeClicked", &PumpPage::SpecificDateTimeClicked},
        {"FullSampleClicked", &PumpPage::FullSampleClicked},
        {"PartialSampleClicked", &PumpPage::PartialSampleClicked}};
    // A value other than 0, so that a slot which reset the delay on its way would be noticed.
    pages.find<QSpinBox>('C', "DelayHours")->setValue(5);
    (pump->*handlers.value(slot))();

    QVERIFY(pages.find<QRadioButton>('C', checked)->isChecked());
    QCOMPARE(pages.widget('C', "DelayHours")->isEnabled(), delayEnabled);
    QCOMPARE(pages.widget('C', "DelayMinutes")->isEnabled(), delayEnabled);
    QCOMPARE(pages.widget('C', "StartDateTime")->isEnabled(), dateEnabled);
    QCOMPARE(pages.widget('C', "DurationDays")->isEnabled(), durationEnabled);
    // The slots change no value, label or group.
    QCOMPARE(pages.find<QSpinBox>('C', "DelayHours")->value(), 5);
    QVERIFY(pages.widget('C', "DelayHoursLabel")->isEnabled());
    QVERIFY(pages.widget('C', "Start")->isEnabled());
}

// Start and duration are each sent only from feature level 2 on and only while their group is in
// use. In the level 1 row the test enables both groups, yet the flow is the only set.
void TestPumpPage::writeRoute_data()
{
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<bool>("startInUse");
    QTest::addColumn<bool>("durationInUse");
    QTest::addColumn<QStringList>("sent"); // pump C's sets, then the stage after its part
    QTest::newRow("level 3") << 3 << true << true << QStringList{"C201", "C251", "C261", "1004"};
    QTest::newRow("start only") << 2 << true << false << QStringList{"C201", "C251", "1004"};
    QTest::newRow("duration only") << 2 << false << true << QStringList{"C201", "C261", "1004"};
    QTest::newRow("neither") << 2 << false << false << QStringList{"C201", "1004"};
    QTest::newRow("level 1") << 1 << true << true << QStringList{"C201", "1004"};
}

void TestPumpPage::writeRoute()
{
    QFETCH(int, featureLevel);
    QFETCH(bool, startInUse);
    QFETCH(bool, durationInUse);
    QFETCH(QStringList, sent);
    PumpPages pages(featureLevel);
    // The groups' enabled state is the switch: a disabled group makes the write pass its parameter
    // by.
    pages.widget('C', "Start")->setEnabled(startInUse);
    pages.widget('C', "Duration")->setEnabled(durationInUse);
    QStringList route;
    int stage = 1001;
    // Follows nextStage as a sequencer would, from the stage that sends the flow to the first
    // stage past pump C's part. It ends only because each step leads to a later stage.
    while (stage < 1004) {
        pages.request = ParamFrame();
        const StageStep step = pages.run('C', stage);
        if (step.transaction == StageStep::Transaction::Set)
            route.append(IdText({pages.request.bytes[0], pages.request.bytes[1]}));
        stage = step.nextStage;
    }
    route.append(QString::number(stage));
    QCOMPARE(route, sent);
}

// An ID is sent only if the text differs from the ID read, and the comparison heeds letter case.
// It is written as 15 bytes filled up with zeros, so clearing the box sends 15 zero bytes.
void TestPumpPage::cartridgeRecord_data()
{
    QTest::addColumn<QByteArray>("replyText");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("idWritten"); // empty: nothing is sent

    QTest::newRow("unchanged") << QByteArray("CART-A001") << "CART-A001"
                               << "CART-A001" << QByteArray();
    QTest::newRow("new ID") << QByteArray("CART-A001") << "CART-A001"
                            << "CART-A002" << QByteArray("CART-A002").leftJustified(15, '\0');
    QTest::newRow("letter case changed")
        << QByteArray("cart-a001") << "cart-a001"
        << "CART-A001" << QByteArray("CART-A001").leftJustified(15, '\0');
    QTest::newRow("cleared") << QByteArray("CART-A001") << "CART-A001"
                             << "" << QByteArray(15, '\0');
    // The box shows the first 15 of the 16 characters. The page has to compare with that shortened
    // text; compared with all 16, an untouched box would look like a new cartridge.
    QTest::newRow("16 characters read, unchanged")
        << QByteArray("0123456789ABCDEF") << "0123456789ABCDE"
        << "0123456789ABCDE" << QByteArray();
    QTest::newRow("15 characters") << QByteArray("") << ""
                                   << "0123456789ABCDE" << QByteArray("0123456789ABCDE");
}

void TestPumpPage::initTestCase()
{
    // Half an hour off the hour, so that a time taken in UTC shows.
    qputenv("TZ", "XST-05:30");
    // POSIX offsets count westward, so "-05:30" lies east of UTC. tzset makes the C library take
    // the new value, and it has to happen before a test asks for a local time.
    tzset();
}

void TestPumpPage::cartridgeRecord()
{
    QFETCH(QByteArray, replyText);
    QFETCH(QString, shown);
    QFETCH(QString, edited);
    QFETCH(QByteArray, idWritten);
    PumpPages pages(1);
    QLineEdit *cartridge = pages.find<QLineEdit>('A', "CartID");
    // Readings of the old cartridge. A write that records a new one has to replace all three, and
    // a write that sends nothing has to leave them alone.
    pages.find<QLineEdit>('A', "Install")->setText("On 2/1/2024 @ 10:30");
    pages.find<QLineEdit>('A', "Run")->setText("42");
    pages.find<QLineEdit>('A', "Volume")->setText("1260");

    // Below feature level 2 the cartridge ends the pump's read.
    const StageStep step = pages.show('A', CartridgeReply, replyText + '\0');
    QCOMPARE(step.nextStage, 398);
    QCOMPARE(step.transaction, StageStep::Transaction::None);
    QCOMPARE(cartridge->text(), shown);
    QCOMPARE(pages.pump('A')->CartIdAtRead(), shown);

    cartridge->setText(edited);
    // A fixed clock makes the expected bytes constant. 23:45:30 UTC is 05:15:30 on 2 June in the
    // test's time zone, and the seconds must not appear in what is written.
    pages.pump('A')->SetWallClock([] { return Utc(2030, 6, 1, 23, 45).addSecs(30); });
    const std::optional<QByteArray> sent = pages.write('A', CartridgeWrite);
    if (idWritten.isEmpty()) {
        QCOMPARE(sent, std::nullopt);
        QCOMPARE(pages.find<QLineEdit>('A', "Run")->text(), QString("42"));
        return;
    }
    QVERIFY(sent);
    QCOMPARE(sent->left(5), QByteArray("8022 "));
    // Past the five characters of ParamId text lie four bytes of installation time and then the 15
    // bytes of the ID.
    const QByteArray data = sent->mid(5);
    QCOMPARE(data.mid(4), idWritten);
    // The installation time is the computer's local time, five and a half
    // hours east of UTC here, to the minute: the next day.
    QCOMPARE(data.left(4).toHex(), QByteArray("611e050f"));
    QCOMPARE(pages.find<QLineEdit>('A', "Install")->text(), QString("On 06/02/2030 @ 05:15"));
    QCOMPARE(pages.find<QLineEdit>('A', "Run")->text(), QString("0"));
    QCOMPARE(pages.find<QLineEdit>('A', "Volume")->text(), QString("0"));
    // The ID read is still the one to compare with: a second write records
    // the cartridge again.
    QCOMPARE(pages.pump('A')->CartIdAtRead(), shown);
    QVERIFY(pages.write('A', CartridgeWrite));
}

// One word serves both sorbent pumps: bits 4 to 14 are pump D's channels, bits 15 to 25 pump C's,
// and bits 0 to 3 and 26 the board's own, which appear on both pages.
void TestPumpPage::sharedLoggingWord_data()
{
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<QStringList>("checkedC");
    QTest::addColumn<QStringList>("checkedD");
    QTest::newRow("atmospheric density only")
        << quint32(1u << 26) << QStringList{"pumpCLogAtmo"} << QStringList{"pumpDLogAtmo"};
    QTest::newRow("bit 4 is pump D's RDAC")
        << quint32(1u << 4) << QStringList() << QStringList{"pumpDLogRDAC"};
    QTest::newRow("bit 15 is pump C's RDAC")
        << quint32(1u << 15) << QStringList{"pumpCLogRDAC"} << QStringList();
    QTest::newRow("board supply on both pages")
        << quint32(1u << 0) << QStringList{"pumpCLogVSUPPLY"} << QStringList{"pumpDLogVSUPPLY"};
    QTest::newRow("last channels of each pump")
        << quint32(1u << 25 | 1u << 14) << QStringList{"pumpCLogCartSample"}
        << QStringList{"pumpDLogCartSample"};
    QTest::newRow("bits 27-31 name no channel") << 0xF8000000u << QStringList() << QStringList();
}

void TestPumpPage::sharedLoggingWord()
{
    QFETCH(quint32, mask);
    QFETCH(QStringList, checkedC);
    QFETCH(QStringList, checkedD);
    PumpPages pages(2);
    // Starts with every box checked, so the read has to clear boxes as well as set them.
    for (char pump : {'C', 'D'}) {
        for (QCheckBox *box : pages.widget(pump, "Logging")->findChildren<QCheckBox *>())
            box->setChecked(true);
    }
    ParamFrame word;
    word.start({0xC0, 0x01});
    AppendU32(word, mask);
    // On this board stage 599 takes the logging word's reply and stage 1098 writes the word.
    // Running them on pump C's board covers pump D too, as both pages hang on it.
    QCOMPARE(pages.run('C', 599, word).nextStage, 1100);
    QCOMPARE(pages.checkedBoxes('C'), checkedC);
    QCOMPARE(pages.checkedBoxes('D'), checkedD);

    const StageStep step = pages.run('C', 1098);
    QCOMPARE(step.transaction, StageStep::Transaction::Set);
    // Bits 27 to 31 have no box: they stay as read.
    QCOMPARE(ReadU32(pages.request, 2), mask);
}

void TestPumpPage::sharedBoxesInStep()
{
    PumpPages pages(2);
    QCheckBox *boxC = pages.find<QCheckBox>('C', "LogBMP390T");
    QCheckBox *boxD = pages.find<QCheckBox>('D', "LogBMP390T");
    // Runs the write stage and reads the mask behind the two ParamId bytes, giving the word the
    // boxes would send at this moment.
    auto word = [&pages] {
        pages.run('C', 1098);
        return ReadU32(pages.request, 2);
    };

    // A board channel is logged while any of its boxes in use is checked.
    boxC->setChecked(true);
    boxD->setEnabled(false);
    QCOMPARE(word(), 1u << 3);
    // Box C is still checked here, but with both boxes disabled its check mark no longer counts
    // and the bit goes out as 0.
    boxC->setEnabled(false);
    QCOMPARE(word(), 0u);

    // A disabled box takes the word's bit while its partner is in use...
    boxC->setEnabled(true);
    ParamFrame reply;
    reply.start({0xC0, 0x01});
    AppendU32(reply, 0);
    pages.run('C', 599, reply);
    QVERIFY(!boxC->isChecked());
    boxD->setChecked(true);
    pages.run('C', 599, reply);
    QVERIFY(!boxD->isChecked());
    // ...and keeps its state once neither is.
    boxC->setEnabled(false);
    boxC->setChecked(true);
    boxD->setChecked(true);
    pages.run('C', 599, reply);
    QVERIFY(boxC->isChecked() && boxD->isChecked());

    // A click on one page sets the partner, enabled or not, and nothing else.
    boxC->setEnabled(true);
    // A real click changes the box before its slot runs. setChecked emits no clicked signal, so
    // the test makes the change and then calls the slot itself.
    boxC->setChecked(false);
    pages.board('C').SharedBoxClicked(boxC, false);
    QVERIFY(!boxD->isChecked());
    QCheckBox *atmoD = pages.find<QCheckBox>('D', "LogAtmo");
    QCheckBox *atmoC = pages.find<QCheckBox>('C', "LogAtmo");
    // Only the partner is looked at afterwards. Pump C's list then holds this one box, which shows
    // that the slot touched no other channel.
    pages.board('D').SharedBoxClicked(atmoD, true);
    QVERIFY(atmoC->isChecked());
    QCOMPARE(pages.checkedBoxes('C'), QStringList{"pumpCLogAtmo"});
}

void TestPumpPage::pumpNotFitted_data()
{
    QTest::addColumn<char>("pump");
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<QString>("nextRequest"); // empty: none
    QTest::addColumn<int>("nextStage");
    QTest::addColumn<QStringList>("enabledBoxes");
    QTest::addColumn<quint32>("maskWritten");

    // What stays in use without the pump: supply, 3V3, the two pressure sensors' channels and the
    // density. These are bits 0, 1, 7 to 10 and 16, together 0x00010783.
    const QStringList filterBoard = {"LogVSUPPLY",  "Log3V3",      "LogIBMP581P", "LogIBMP581T",
                                     "LogXBMP581P", "LogXBMP581T", "LogAtmo"};
    QTest::newRow("pump A at level 2")
        << 'A' << 2 << QString() << 398 << Prefixed("pumpA", filterBoard) << quint32(0x00010783);
    QTest::newRow("pump B at level 1")
        << 'B' << 1 << QString() << 498 << Prefixed("pumpB", filterBoard) << quint32(0x00010783);
    // Pump C's own bits 15 to 25 fall out, leaving 0 to 14 and 26, or 0x04007FFF. In the next row
    // pump D's bits 4 to 14 fall out instead, leaving 0x07FF800F.
    QTest::newRow("pump C: on to pump D")
        << 'C' << 2 << "C101" << 508 << Prefixed("pumpC", sharedSuffixes) << quint32(0x04007FFF);
    QTest::newRow("pump D: on to the logging word")
        << 'D' << 3 << QString() << 598 << Prefixed("pumpD", sharedSuffixes) << quint32(0x07FF800F);
}

void TestPumpPage::pumpNotFitted()
{
    QFETCH(char, pump);
    QFETCH(int, featureLevel);
    QFETCH(QString, nextRequest);
    QFETCH(int, nextStage);
    QFETCH(QStringList, enabledBoxes);
    QFETCH(quint32, maskWritten);
    PumpPages pages(featureLevel);
    // All boxes on all pages are checked, so a bit missing from the word written later is missing
    // because of the absent pump and not because its box was off.
    for (char letter : {'A', 'B', 'C', 'D'}) {
        for (QCheckBox *box : pages.widget(letter, "Logging")->findChildren<QCheckBox *>())
            box->setChecked(true);
    }

    // The first byte 00 alone means not fitted; the setting and the maximum behind it are
    // plausible on purpose and must not bring the pump into use.
    const StageStep step = pages.show(pump, FlowReply, hex("00 07d0 0fa0"));
    QCOMPARE(step.nextStage, nextStage);
    QCOMPARE(step.transaction,
             nextRequest.isEmpty() ? StageStep::Transaction::None : StageStep::Transaction::Get);
    if (!nextRequest.isEmpty())
        QCOMPARE(IdText({pages.request.bytes[0], pages.request.bytes[1]}), nextRequest);
    QCOMPARE(pages.enabledBoxes(pump), enabledBoxes);
    QVERIFY(!pages.widget(pump, "FlowRate")->isEnabled());
    QVERIFY(!pages.widget(pump, "CartID")->isEnabled());
    QVERIFY(!pages.widget(pump, "Start")->isEnabled());
    QVERIFY(!pages.widget(pump, "Duration")->isEnabled());
    // Below level 2 the groups were put out of use and out of sight on adding.
    QCOMPARE(pages.widget(pump, "Start")->isHidden(), featureLevel < 2);
    // The fields are disabled themselves and not just through their group, so enabling the group
    // again would not be enough to make them editable.
    QVERIFY(!pages.widget(pump, "DelayDays")->isEnabledTo(pages.widget(pump, "Start")));

    // Nothing but the logging word is written for the pump, without its channels.
    QCOMPARE(pages.write(pump, CartridgeWrite), std::nullopt);
    QCOMPARE(pages.run(pump, pages.pump(pump)->Table().firstWriteStage + FlowWrite).transaction,
             StageStep::Transaction::None);
    // The logging word belongs to the board, so pumps C and D use the same table and the same
    // write stage.
    const PumpBoardTable board = pump == 'A'   ? PumpABoardTable()
                                 : pump == 'B' ? PumpBBoardTable()
                                               : SorbentBoardTable();
    pages.run(pump, board.writeMaskStage);
    QCOMPARE(ReadU32(pages.request, 2), maskWritten);
}

// Leaves the two pages in different states, C not fitted and D fitted with data, at a level where
// the start and duration groups are hidden. One Reset on the shared board must bring both back to
// the same starting point.
void TestPumpPage::resetRestoresBothSorbentPages()
{
    PumpPages pages(1);
    pages.form.configuratorTabs->setCurrentIndex(0);
    pages.show('C', FlowReply, hex("00"));
    // 0x00c8 is 200 hundredths, a maximum of 2.0. The end of the test expects this maximum to
    // outlast the reset.
    pages.show('D', FlowReply, hex("01 0064 00c8"));
    pages.show('D', CartridgeReply, QByteArray("SORB-D001") + '\0');
    pages.find<QDateTimeEdit>('D', "StartDateTime")->setDateTime(Utc(2031, 1, 1, 0, 0));
    pages.find<QRadioButton>('D', "DelayedStart")->setChecked(true);
    pages.find<QSpinBox>('D', "DurationHours")->setValue(4);
    for (char pump : {'C', 'D'}) {
        pages.find<QLineEdit>(pump, "Run")->setText("17");
        for (QCheckBox *box : pages.widget(pump, "Logging")->findChildren<QCheckBox *>())
            box->setChecked(true);
    }
    PumpBoardPage &board = pages.board('C');
    QVERIFY(board.InUse());
    board.Reset();

    for (char pump : {'C', 'D'}) {
        QCOMPARE(pages.checkedBoxes(pump), QStringList());
        // All 16 boxes of each page, five shared and eleven of its own. Pump C was down to the
        // shared five before the reset.
        QCOMPARE(pages.enabledBoxes(pump).size(), 16);
        QWidget *page = pages.pump(pump)->Page();
        QVERIFY(pages.widget(pump, "FlowRate")->isEnabledTo(page));
        QVERIFY(pages.widget(pump, "CartID")->isEnabledTo(page));
        QCOMPARE(pages.find<QDoubleSpinBox>(pump, "FlowRate")->value(), 0.0);
        QCOMPARE(pages.find<QLineEdit>(pump, "CartID")->text(), QString());
        QCOMPARE(pages.find<QLineEdit>(pump, "Run")->text(), QString());
        QVERIFY(pages.find<QRadioButton>(pump, "SampleStart")->isChecked());
        QVERIFY(pages.find<QRadioButton>(pump, "FullSample")->isChecked());
        QCOMPARE(pages.find<QSpinBox>(pump, "DurationHours")->value(), 0);
        for (const char *suffix : {"Start", "DelayDays", "DelayDaysLabel", "StartDateTime",
                                   "Duration", "DurationMinutesLabel", "PartialSample"}) {
            QWidget *widget = pages.widget(pump, suffix);
            QVERIFY2(widget->isEnabledTo(page) && !widget->isHidden(),
                     qPrintable(widget->objectName()));
        }
        QVERIFY(!pages.pump(pump)->InUse());
        // indexOf gives -1 for a page that is not among the tabs: the reset takes the pages out,
        // and the next connection adds those it needs.
        QCOMPARE(pages.form.configuratorTabs->indexOf(pages.pump(pump)->Page()), -1);
    }
    QVERIFY(!board.InUse());
    // The maximum, the start date-time and the ID last read stay.
    QCOMPARE(pages.find<QDoubleSpinBox>('D', "FlowRate")->maximum(), 2.0);
    QCOMPARE(pages.find<QDateTimeEdit>('D', "StartDateTime")->dateTime(), Utc(2031, 1, 1, 0, 0));
    QCOMPARE(pages.pump('D')->CartIdAtRead(), QString("SORB-D001"));
}

void TestPumpPage::resetClearsDelaysDurationsAndReadings_data()
{
    QTest::addColumn<char>("pump");
    for (char pump : {'A', 'B', 'C', 'D'})
        QTest::addRow("pump %c", pump) << pump;
}

void TestPumpPage::resetClearsDelaysDurationsAndReadings()
{
    QFETCH(char, pump);
    PumpPages pages(2);
    const QStringList spinBoxes = {"DelayDays",    "DelayHours",    "DelayMinutes",
                                   "DurationDays", "DurationHours", "DurationMinutes"};
    // 7 fits each of the six boxes, so nothing is clamped and a box the reset forgot would still
    // show it.
    for (const QString &suffix : spinBoxes)
        pages.find<QSpinBox>(pump, suffix)->setValue(7);
    for (const char *suffix : {"Install", "Run", "Volume"})
        pages.find<QLineEdit>(pump, suffix)->setText("123456");
    pages.board(pump).Reset();

    for (const QString &suffix : spinBoxes)
        QCOMPARE(pages.find<QSpinBox>(pump, suffix)->value(), 0);
    for (const char *suffix : {"Install", "Run", "Volume"})
        QCOMPARE(pages.find<QLineEdit>(pump, suffix)->text(), QString());
}

// The position in the list is the bit number in the filter boards' logging word: "VSUPPLY" is bit
// 0 and "Atmo" bit 16. Pumps A and B use the same layout, which makes 34 rows.
void TestPumpPage::filterLoggingMaskBitByBit_data()
{
    QTest::addColumn<char>("pump");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("box");
    const char *const boxes[] = {"VSUPPLY",    "3V3",   "PUMPS",    "RDAC",     "VBOOST",
                                 "VOMRON",     "VFLOW", "IBMP581P", "IBMP581T", "XBMP581P",
                                 "XBMP581T",   "FlowM", "FlowV",    "PumpVol",  "CartTotal",
                                 "CartSample", "Atmo"};
    for (char pump : {'A', 'B'}) {
        for (int bit = 0; bit < 17; ++bit) {
            QTest::addRow("pump %c bit %d", pump, bit)
                << pump << bit << QStringLiteral("pump%1Log%2").arg(pump).arg(boxes[bit]);
        }
    }
}

// One bit set, then every channel but that one: the read checks exactly its
// box and the write gives back the word read.
void TestPumpPage::filterLoggingMaskBitByBit()
{
    QFETCH(char, pump);
    QFETCH(int, bit);
    QFETCH(QString, box);
    PumpPages pages(2);
    const PumpBoardTable table = pump == 'A' ? PumpABoardTable() : PumpBBoardTable();
    const QStringList allBoxes = pages.enabledBoxes(pump);
    QCOMPARE(allBoxes.size(), 17);
    const uint32_t allChannels = (uint32_t(1) << 17) - 1;
    // For bit 4 the two words are 0x00000010 and 0x0001FFEF. The first finds a box tied to the
    // wrong bit, the second a box that is checked when its bit is clear.
    for (const uint32_t mask : {uint32_t(1) << bit, allChannels & ~(uint32_t(1) << bit)}) {
        ParamFrame word;
        word.start(table.loggingMask);
        AppendU32(word, mask);
        // The reply is handled one stage after readMaskStage, the stage number given in the
        // board's table.
        pages.run(pump, table.readMaskStage + 1, word);
        const QStringList checked = pages.checkedBoxes(pump);
        if (mask == uint32_t(1) << bit) {
            QCOMPARE(checked, QStringList{box});
        } else {
            QCOMPARE(checked.size(), 16);
            QVERIFY(!checked.contains(box));
        }
        // No box was touched since the read, so the word sent must equal the one received.
        QCOMPARE(pages.run(pump, table.writeMaskStage).transaction, StageStep::Transaction::Set);
        QCOMPARE(ReadU32(pages.request, 2), mask);
    }
}

// Starts a QApplication before the tests run, which the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestPumpPage)
#include "tst_pump_page.moc"
