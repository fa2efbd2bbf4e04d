// The instrument configuration on a small board of its own: what a write
// sends is the frame as read with only the edited fields laid over it, held
// values stay held, and the read asks only for what the frames say is there.
#include "core/instrument_configuration.h"
#include "core/load_rules.h"

#include <QtTest>

namespace {

constexpr ParamId sensorId{0x7E, 0x01};
constexpr ParamId scheduleId{0x7E, 0x02};
constexpr ParamId modesId{0x7E, 0x03};

FieldDefinition Placed(FieldDefinition field, ParamId id, int offset, int width,
                       WirePlace::Encoding encoding)
{
    field.place = {id, offset, width, encoding};
    return field;
}

// A sensor (mode 0 not fitted, 1 off, 2 on) with a choice beside it, a
// schedule of a span, a text and a date, and a byte of modes sent only when
// edited.
BoardFields TestBoard()
{
    using Encoding = WirePlace::Encoding;
    BoardFields board;
    board.settings.board = QStringLiteral("test");
    FieldDefinition enabled =
        Placed(Fields::Flag(QStringLiteral("sensor.enabled")), sensorId, 2, 2, Encoding::Unsigned);
    enabled.offCode = 1;
    enabled.onCode = 2;
    enabled.part = QStringLiteral("sensor");
    FieldDefinition mode = Placed(
        Fields::Choice(QStringLiteral("sensor.mode"), {QStringLiteral("a"), QStringLiteral("b")}),
        sensorId, 4, 1, Encoding::Unsigned);
    mode.firstCode = 1;
    mode.part = QStringLiteral("sensor");
    board.settings.fields << enabled << mode;
    const QList<FieldDefinition> span = Fields::Span(QStringLiteral("duration"));
    for (int part = 0; part < 3; ++part) {
        FieldDefinition field = Placed(span[part], scheduleId, part == 0 ? 2 : 3 + part,
                                       part == 0 ? 2 : 1, Encoding::Unsigned);
        field.span = QStringLiteral("duration");
        field.shownMaximum = part == 0 ? 300 : part == 1 ? 23 : 59;
        board.settings.fields << field;
    }
    FieldDefinition name =
        Placed(Fields::Text(QStringLiteral("name"), 8), scheduleId, 6, 8, Encoding::Text);
    name.shownLength = 7;
    board.settings.fields << name
                          << Placed(Fields::DateTime(QStringLiteral("start")), scheduleId, 14, 4,
                                    Encoding::PackedDate);
    for (int bit = 0; bit < 2; ++bit) {
        FieldDefinition flag = Placed(Fields::Flag(QStringLiteral("mode%1").arg(bit)), modesId, 2,
                                      1, Encoding::Bits);
        flag.place.firstBit = bit;
        board.settings.fields << flag;
    }
    board.parameters = {{sensorId, 0, INT_MAX, QStringLiteral("sensor"), 6},
                        {scheduleId, 0, INT_MAX, QStringLiteral("sensor"), 20},
                        {modesId, 1, INT_MAX, {}, 4, true}};
    board.writeOrder = {modesId, scheduleId, sensorId};
    board.parts = {{QStringLiteral("sensor"), sensorId,
                    [](const ParamFrame &frame, int) { return frame.bytes[3] != 0; }}};
    return board;
}

ParamFrame Frame(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    ParamFrame frame;
    frame.length = uint16_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), frame.bytes);
    return frame;
}

QByteArray Hex(const ParamFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.bytes), frame.length).toHex();
}

QStringList Sets(const InstrumentConfiguration &configuration)
{
    QStringList sets;
    for (const ParamFrame &frame : configuration.WriteFrames())
        sets << QString::fromLatin1(Hex(frame));
    return sets;
}

// Sensor on, mode code 7 (no choice names it), a pad byte of 0xAB; a span of
// 999 days, 24 hours and 90 minutes; a name the box cannot show whole.
InstrumentConfiguration ReadInstrument(int featureLevel = 1)
{
    InstrumentConfiguration configuration({TestBoard()}, featureLevel);
    configuration.TakeReply(Frame("7e01000207ab"));
    configuration.TakeReply(Frame("7e0203e7185a4142434445464748" "00000000" "0000"));
    configuration.TakeReply(Frame("7e03f2"));
    return configuration;
}

} // namespace

class TestInstrumentConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void readAsksWhatTheFramesSayIsThere();
    void unchangedWriteSendsTheFramesAsRead();
    void editsLayOnlyTheirBytesOver();
    void editsLayOnlyTheirBytesOver_data();
    void heldValuesStayHeld();
    void aPartNotFittedIsNeitherAskedNorWritten();
    void aFileIsLaidOverByTheRules_data();
    void aFileIsLaidOverByTheRules();
    void anInstrumentsOwnFileChangesNothing();
};

void TestInstrumentConfiguration::readAsksWhatTheFramesSayIsThere()
{
    InstrumentConfiguration configuration({TestBoard()}, 1);
    QCOMPARE(configuration.NextRead(std::nullopt)->index, sensorId.index);
    configuration.TakeReply(Frame("7e0100020100"));
    QCOMPARE(configuration.NextRead(sensorId)->index, scheduleId.index);
    QVERIFY(!configuration.Complete());
    configuration.TakeReply(Frame("7e02"));
    QCOMPARE(configuration.NextRead(scheduleId)->index, modesId.index);
    configuration.TakeReply(Frame("7e0300"));
    QVERIFY(!configuration.NextRead(modesId));
    QVERIFY(configuration.Complete());

    // Level 0 has no modes byte.
    InstrumentConfiguration older({TestBoard()}, 0);
    older.TakeReply(Frame("7e0100020100"));
    QVERIFY(!older.NextRead(scheduleId));
}

void TestInstrumentConfiguration::unchangedWriteSendsTheFramesAsRead()
{
    const InstrumentConfiguration configuration = ReadInstrument();
    // The modes byte is not sent unedited; the schedule's reply was short
    // and goes out at its write length with zeros.
    QCOMPARE(Sets(configuration),
             QStringList({"7e0203e7185a4142434445464748000000000000", "7e01000207ab"}));
}

void TestInstrumentConfiguration::editsLayOnlyTheirBytesOver_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QStringList>("sets");
    const QString schedule = QStringLiteral("7e0203e7185a4142434445464748000000000000");
    const QString sensor = QStringLiteral("7e01000207ab");
    QTest::newRow("flag off") << "sensor.enabled" << QJsonValue(false)
                              << QStringList{schedule, "7e01000107ab"};
    QTest::newRow("choice") << "sensor.mode" << QJsonValue("b")
                            << QStringList{schedule, "7e01000202ab"};
    QTest::newRow("one span part") << "duration.hours" << QJsonValue(5)
                                   << QStringList{"7e0203e7055a4142434445464748000000000000",
                                                  sensor};
    QTest::newRow("text zero-filled") << "name" << QJsonValue("xy")
                                      << QStringList{"7e0203e7185a7879000000000000000000000000",
                                                     sensor};
    QTest::newRow("date") << "start" << QJsonValue("2030-06-01T08:00Z")
                          << QStringList{"7e0203e7185a4142434445464748609e08000000", sensor};
    QTest::newRow("one bit keeps the others")
        << "mode0" << QJsonValue(true) << QStringList{"7e03f300", schedule, sensor};
}

void TestInstrumentConfiguration::editsLayOnlyTheirBytesOver()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QStringList, sets);
    InstrumentConfiguration configuration = ReadInstrument();
    QCOMPARE(configuration.Edit(QStringLiteral("test"), key, value), QString());
    QVERIFY(configuration.Edited(QStringLiteral("test"), key));
    QCOMPARE(Sets(configuration), sets);
    // Back to the value as read is no edit at all.
    const QJsonValue asRead = configuration.AsReadValue(QStringLiteral("test"), key).value;
    QCOMPARE(configuration.Edit(QStringLiteral("test"), key, asRead), QString());
    QVERIFY(!configuration.Edited(QStringLiteral("test"), key));
}

void TestInstrumentConfiguration::heldValuesStayHeld()
{
    InstrumentConfiguration configuration = ReadInstrument();
    const QString board = QStringLiteral("test");
    for (const char *key : {"sensor.mode", "duration.days", "duration.hours", "duration.minutes",
                            "name", "start"})
        QVERIFY2(configuration.Value(board, QLatin1String(key)).held, key);
    QCOMPARE(configuration.Value(board, QStringLiteral("sensor.mode")).value, QJsonValue(7));
    QCOMPARE(configuration.Value(board, QStringLiteral("start")).value,
             QJsonValue(QJsonValue::Null));
    QVERIFY(!configuration.Value(board, QStringLiteral("sensor.enabled")).held);
    // A value no box shows is taken only as read.
    QVERIFY(!configuration.Edit(board, QStringLiteral("sensor.mode"), 9).isEmpty());
    QVERIFY(!configuration.Edit(board, QStringLiteral("duration.days"), 500).isEmpty());
    QVERIFY(!configuration.Edit(board, QStringLiteral("start"), QJsonValue::Null).isEmpty() ||
            !configuration.Edited(board, QStringLiteral("start")));
    const Configuration saved = configuration.ToConfiguration();
    QCOMPARE(saved.boards[board].settings.value(QStringLiteral("duration.days")), QJsonValue(999));
    QVERIFY(saved.boards[board].unwritten.isEmpty());
}

void TestInstrumentConfiguration::aPartNotFittedIsNeitherAskedNorWritten()
{
    InstrumentConfiguration configuration({TestBoard()}, 1);
    configuration.TakeReply(Frame("7e0100000100"));
    QCOMPARE(configuration.NextRead(sensorId)->index, modesId.index);
    configuration.TakeReply(Frame("7e0300"));
    QVERIFY(configuration.Complete());
    QVERIFY(!configuration.Has(QStringLiteral("test"), QStringLiteral("sensor.enabled")));
    QVERIFY(!configuration.Has(QStringLiteral("test"), QStringLiteral("duration.days")));
    QVERIFY(!configuration.Edit(QStringLiteral("test"), QStringLiteral("sensor.enabled"), true)
                 .isEmpty());
    QVERIFY(configuration.WriteFrames().isEmpty());
    QVERIFY(!configuration.ToConfiguration()
                 .boards[QStringLiteral("test")]
                 .settings.contains(QStringLiteral("sensor.enabled")));
}

void TestInstrumentConfiguration::aFileIsLaidOverByTheRules_data()
{
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QStringList>("passedOver");
    const QString sensor = QStringLiteral("7e01000207ab");
    const QString schedule = QStringLiteral("7e0203e7185a4142434445464748000000000000");
    QTest::newRow("a span the target holds past its boxes takes the file's whole")
        << QJsonObject{{"duration.days", 0}, {"duration.hours", 23}, {"duration.minutes", 0}}
        << QStringList{"7e02000017004142434445464748000000000000", sensor} << QStringList{};
    QTest::newRow("a span with one part held moves none of it")
        << QJsonObject{{"duration.days", 2}, {"duration.hours", 4}, {"duration.minutes", 75}}
        << QStringList{schedule, sensor} << QStringList{"duration"};
    QTest::newRow("a span the file holds in part moves none of it")
        << QJsonObject{{"duration.hours", 4}} << QStringList{schedule, sensor}
        << QStringList{"duration"};
    QTest::newRow("a code the target holds does not hide the file's choice")
        << QJsonObject{{"sensor.mode", "a"}} << QStringList{schedule, "7e01000201ab"}
        << QStringList{};
    QTest::newRow("a code held in the file is passed over")
        << QJsonObject{{"sensor.mode", 5}} << QStringList{schedule, sensor}
        << QStringList{"sensor.mode"};
    QTest::newRow("no valid date is never written as one")
        << QJsonObject{{"start", QJsonValue::Null}} << QStringList{schedule, sensor}
        << QStringList{};
    QTest::newRow("a setting the board lacks")
        << QJsonObject{{"colour", "red"}} << QStringList{schedule, sensor}
        << QStringList{"colour"};
}

void TestInstrumentConfiguration::aFileIsLaidOverByTheRules()
{
    QFETCH(QJsonObject, settings);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, passedOver);
    Configuration file;
    file.featureLevel = 1;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
        file.boards[QStringLiteral("test")].settings.insert(setting.key(), setting.value());
    InstrumentConfiguration target = ReadInstrument();
    const LoadOutcome outcome = MergeFile(file, target);
    QStringList passed;
    for (const PassedOver &setting : outcome.passedOver)
        passed << setting.key;
    QCOMPARE(passed, passedOver);
    QCOMPARE(Sets(target), sets);
}

void TestInstrumentConfiguration::anInstrumentsOwnFileChangesNothing()
{
    const InstrumentConfiguration source = ReadInstrument();
    InstrumentConfiguration target = ReadInstrument();
    const LoadOutcome outcome = MergeFile(source.ToConfiguration(), target);
    QVERIFY(outcome.applied.isEmpty());
    QVERIFY(outcome.passedOver.isEmpty());
    QCOMPARE(Sets(target), Sets(source));
}

QTEST_GUILESS_MAIN(TestInstrumentConfiguration)
#include "tst_instrument_configuration.moc"
