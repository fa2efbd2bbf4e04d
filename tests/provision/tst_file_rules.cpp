// What a configuration file carries and what it moves, through zyb-provision
// as a script uses it: `read` saves an instrument's file, `apply` lays a file
// over another instrument (or the same one), and the instrument's store says
// what arrived. Each row is a store a field instrument can hold that the
// boxes of the pages cannot show.
#include "sim/pty_transport.h"
#include "sim/wire_bytes.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

using Sim = SimulatedInstrument;
using wire::u16;
using wire::u32;
using wire::u8;

// The result of one run. An exitCode of -1 covers a program that did not start, one that hung and
// one that crashed, so a comparison with 0 catches all three.
struct ProgramRun
{
    int exitCode = -1;
    QString output;
};

// Runs the program to its end and blocks for up to 60 seconds meanwhile. On a timeout the process
// is killed and waited for before its QProcess goes, and the caller gets the default result: -1
// and no output.
ProgramRun RunProvision(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    // The changed copy of the environment must be handed over before start(), as must the channel
    // mode, or the child does not get it.
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ZYB_PROVISION), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode() means nothing after a crash, so that case is turned into -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// The schedule as the main board stores it: start code, packed start date,
// duration days, hours and minutes, logging interval, stop state.
QByteArray Schedule(quint16 start, const QByteArray &date, quint16 days, quint8 hours,
                    quint8 minutes)
{
    // Bytes 0-1 hold the start code, 2-5 the date, 6-7 the days, 8 the hours, 9 the minutes, 10
    // the interval and 11 the stop state. `date` must be four bytes long, u32(0) or a PackedDate,
    // or the mid(2, 4) and mid(6, 4) of the checks cut in the wrong place.
    return u16(start) + date + u16(days) + u8(hours) + u8(minutes) + u8(15) + u8(1);
}

// Month in bits 12-15, day in bits 7-11, year within the century in bits 0-6, then a byte each for
// hour and minute. 1 June 2030 gives 0x6000 | 0x80 | 0x1e = 0x609e; 08:00 adds the bytes 8 and 0.
QByteArray PackedDate(int year, int month, int day, int hour, int minute)
{
    return u16(quint16((month << 12) | (day << 7) | (year % 100))) + u8(quint8(hour)) +
           u8(quint8(minute));
}

using StoreChange = std::function<void(Sim &)>;
using FileChange = std::function<void(QJsonObject &settingsByBoard)>;
// What the row expects: of the saved file, and of the target's store and
// the run's words after the apply. Empty when all is well.
using Check = std::function<QString(const QJsonObject &file, Sim &target, const ProgramRun &apply)>;

// One row of the test. findings() runs the functions in the order source, file, target, check; the
// first three may be null and are then skipped, while check is called in every row.
struct Finding
{
    StoreChange source;
    FileChange file;
    // Unset: the file goes back onto the instrument it was read from.
    StoreChange target;
    bool applied = true;
    Check check;
};

// An absent board, settings object or key gives an empty object, so isEmpty() on the result means
// that the file does not have the setting.
QJsonObject Setting(const QJsonObject &file, const QString &board, const QString &key)
{
    return file[QStringLiteral("boards")][board][QStringLiteral("settings")][key].toObject();
}

// Qt hands out nested JSON objects as copies, so each level is taken out, changed and put back
// from the inside outwards; leaving out one step back would lose the change.
void SetValue(QJsonObject &file, const QString &board, const QString &key, const QJsonValue &value)
{
    QJsonObject boards = file[QStringLiteral("boards")].toObject();
    QJsonObject boardObject = boards[board].toObject();
    QJsonObject settings = boardObject[QStringLiteral("settings")].toObject();
    QJsonObject setting = settings[key].toObject();
    setting[QStringLiteral("value")] = value;
    // The mark belongs to the value just replaced: with it left on, the new value would still
    // count as one that is held.
    setting.remove(QStringLiteral("held"));
    settings[key] = setting;
    boardObject[QStringLiteral("settings")] = settings;
    boards[board] = boardObject;
    file[QStringLiteral("boards")] = boards;
}

// An empty string means that the condition holds; findings() fails the row on any other text and
// prints it.
QString Expect(bool condition, const QString &what)
{
    return condition ? QString() : what;
}

} // namespace

// addColumn and QFETCH need Finding as a metatype. The macro specialises a Qt template, so it has
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Finding)

class TestFileRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }
    void findings_data();
    void findings();

private:
    QTemporaryDir folder;
};

void TestFileRules::findings_data()
{
    QTest::addColumn<Finding>("finding");
    // The rows capture this by value, because their functions run in findings(), after this
    // function has returned.
    const quint16 pumpADuration = Sim::pumpParameterId('A', Sim::PumpParameter::Duration);

    QTest::newRow("an odd sensor leaves the other sensors' settings in the file") << Finding{
        [](Sim &instrument) {
            // Sensor 2, an oxidising-gas sensor with a partner, holds NO2
            // algorithm 9, which no mode byte carries.
            instrument.setAlphasenseStatus(2, 0x9332);
        },
        nullptr, nullptr, true,
        [](const QJsonObject &file, Sim &, const ProgramRun &) {
            for (int number = 1; number <= 4; ++number) {
                const QString prefix = QStringLiteral("alphasense%1.").arg(number);
                if (Setting(file, "gas", prefix + "enabled").isEmpty())
                    return prefix + "enabled is missing from the file";
                // Only an oxidising-gas sensor with a partner (2 and 3
                // here) has a NO2 algorithm to choose.
                const bool chooses = number == 2 || number == 3;
                // The two sides are equal just when the file is wrong. For sensor 2 (chooses is
                // true) that is an absent setting; for sensor 1 (chooses is false) it is a present
                // one.
                if (Setting(file, "gas", prefix + "no2Algorithm").isEmpty() == chooses)
                    return prefix + "no2Algorithm is " +
                           (chooses ? "missing from the file" : "in the file");
            }
            return Expect(Setting(file, "gas", "alphasense2.no2Algorithm")["held"].toBool(),
                          "algorithm 9 is not marked as held");
        }};

    QTest::newRow("the file's span wins over one the target holds past its boxes") << Finding{
        nullptr,
        [](QJsonObject &file) {
            // All three parts are set, so the file holds a complete span of 300 days, 0 hours and
            // 0 minutes.
            SetValue(file, "main", "sampleDuration.days", 300);
            SetValue(file, "main", "sampleDuration.hours", 0);
            SetValue(file, "main", "sampleDuration.minutes", 0);
        },
        [](Sim &instrument) {
            instrument.setParameter(Sim::Schedule, Schedule(1, u32(0), 999, 0, 0));
        },
        true,
        [](const QJsonObject &, Sim &target, const ProgramRun &apply) {
            // Four bytes from offset 6 take in days, hours and minutes, so a span moved in part
            // fails too.
            return Expect(target.parameter(Sim::Schedule).mid(6, 4) == u16(300) + u8(0) + u8(0),
                          "the target kept its own span: " + apply.output);
        }};

    QTest::newRow("a span with a part past its box moves none of its parts") << Finding{
        [pumpADuration](Sim &instrument) {
            instrument.setParameter(pumpADuration, u16(0) + u8(24) + u8(0));
        },
        nullptr,
        [pumpADuration](Sim &instrument) {
            instrument.setParameter(pumpADuration, u16(2) + u8(4) + u8(15));
        },
        true,
        [pumpADuration](const QJsonObject &file, Sim &target, const ProgramRun &) {
            // Without this check the row could pass for the wrong reason, with the 24 hours simply
            // absent from the file. The days (0) and minutes (0) would fit their boxes; moved
            // without the hours they would leave the target at 0 days, 4 hours, 0 minutes.
            if (!Setting(file, "pumpA", "pumpA.partialDuration.hours")["held"].toBool())
                return QString("24 hours are not marked as held in the file");
            return Expect(target.parameter(pumpADuration).left(4) == u16(2) + u8(4) + u8(15),
                          "the target's span changed: " +
                              target.parameter(pumpADuration).toHex(' '));
        }};

    QTest::newRow("no valid date in the file is never written as a date") << Finding{
        [](Sim &instrument) {
            // Four zero bytes decode to month 0 and day 0, which is no date; the file is expected
            // to say null.
            instrument.setParameter(Sim::Schedule, Schedule(0, u32(0), 1, 0, 0));
        },
        nullptr,
        [](Sim &instrument) {
            instrument.setParameter(Sim::Schedule,
                                    Schedule(0, PackedDate(2030, 6, 1, 8, 0), 1, 0, 0));
        },
        true,
        [](const QJsonObject &file, Sim &target, const ProgramRun &) {
            if (!Setting(file, "main", "sampleStartTime")["value"].isNull())
                return QString("the file holds a date");
            return Expect(target.parameter(Sim::Schedule).mid(2, 4) == PackedDate(2030, 6, 1, 8, 0),
                          "the target's start is now " +
                              target.parameter(Sim::Schedule).mid(2, 4).toHex(' '));
        }};

    QTest::newRow("an instrument's own file with a 32-byte sample ID loads back") << Finding{
        [](Sim &instrument) { instrument.setParameter(Sim::SampleId, QByteArray(32, 'S')); },
        nullptr, nullptr, true,
        [](const QJsonObject &, Sim &target, const ProgramRun &apply) {
            if (apply.exitCode != 0)
                return "refused: " + apply.output;
            return Expect(target.parameter(Sim::SampleId) == QByteArray(32, 'S'),
                          "the sample ID changed");
        }};

    QTest::newRow("values no box shows are held, and the target's own are named")
        << Finding{[](Sim &instrument) {
                       instrument.setParameter(Sim::Schedule, Schedule(1, u32(0), 999, 0, 0));
                   },
                   nullptr,
                   [](Sim &instrument) {
                       instrument.setParameter(Sim::Schedule, Schedule(1, u32(0), 7, 0, 0));
                   },
                   true,
                   [](const QJsonObject &file, Sim &target, const ProgramRun &apply) {
                       if (!Setting(file, "main", "sampleDuration.days")["held"].toBool())
                           return QString("999 days are not marked as held");
                       if (apply.output.contains("not sent"))
                           return "a message says \"not sent\": " + apply.output;
                       return Expect(target.parameter(Sim::Schedule).mid(6, 2) == u16(7),
                                     "the target's days changed");
                   }};
}

// Carries one row through: set up a source, read it into a file, change the file if the row asks,
// apply it to the target or back to the source, then check the file and the store.
void TestFileRules::findings()
{
    QFETCH(Finding, finding);
    SimulatedInstrument source(BoardSet::fullyFitted());
    source.setFeatureLevel(3);
    if (finding.source)
        finding.source(source);
    PtyInstrument sourcePort(source);
    QVERIFY(sourcePort.open());
    // The tag names the file, so rows do not share one. A tag therefore has to be a valid file
    // name, without a slash.
    const QString saved = folder.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag()));
    const ProgramRun read = RunProvision({QStringLiteral("read"), sourcePort.portName(), saved});
    QVERIFY2(read.exitCode == 0, qPrintable(read.output));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // With no change asked for, the program gets the very bytes it saved, not a rewritten copy.
    if (finding.file) {
        finding.file(json);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(json).toJson());
        file.close();
    }

    // Declared outside the block below so that the port stays open through the apply and the
    // check.
    std::unique_ptr<PtyInstrument> targetPort;
    PtyInstrument *port = &sourcePort;
    if (finding.target) {
        SimulatedInstrument target(BoardSet::fullyFitted());
        target.setFeatureLevel(3);
        finding.target(target);
        targetPort = std::make_unique<PtyInstrument>(target);
        QVERIFY(targetPort->open());
        port = targetPort.get();
    }
    const ProgramRun apply = RunProvision(
        {QStringLiteral("apply"), QStringLiteral("--accept-warnings"), saved, port->portName()});
    QString problem;
    // The store is reached through the port, since the local `target` of the block above is gone
    // by now. The verdict is carried out in `problem` because QVERIFY2 inside the lambda would
    // return from the lambda alone.
    port->withInstrument(
        [&](SimulatedInstrument &target) { problem = finding.check(json, target, apply); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestFileRules)
#include "tst_file_rules.moc"
