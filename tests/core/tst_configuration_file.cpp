// The configuration file and model without a window: the checking reader
// against a table of bad files, the writer's round trip, the decoding of the
// write job's requests into named settings, and the change list.
#include "config/configuration_fields.h"
#include "core/configuration_file.h"
#include "core/codecs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <functional>

namespace {

// A sound file of every board, which each bad-file row breaks in one place.
QJsonObject SoundFile()
{
    // The unit entry is left out altogether when no unit is given, because a unit on a setting
    // that has none, such as a flag, is itself refused.
    auto entry = [](const QJsonValue &value, const char *unit = nullptr) {
        QJsonObject object{{QStringLiteral("value"), value}};
        if (unit)
            object.insert(QStringLiteral("unit"), QString::fromLatin1(unit));
        return object;
    };
    // The main board carries one setting of nearly each kind: a signed number, a text, a choice, a
    // date, a whole number and a flag. That lets a row break the kind it needs by changing a
    // single value. The readOnly set sits beside the settings and is read into the board's facts.
    QJsonObject main{
        {QStringLiteral("identifier"), QStringLiteral("MAIN-0001")},
        {QStringLiteral("settings"),
         QJsonObject{
             {QStringLiteral("utcOffset"), entry(-5.5, "h")},
             {QStringLiteral("sampleId"), entry(QStringLiteral("Campaign 7"))},
             {QStringLiteral("sampleStart"), entry(QStringLiteral("specificTime"))},
             {QStringLiteral("sampleStartTime"), entry(QStringLiteral("2031-04-02T06:30Z"), "UTC")},
             {QStringLiteral("logInterval"), entry(30, "s")},
             {QStringLiteral("logging.VBUS"), entry(true)}}},
        {QStringLiteral("readOnly"),
         QJsonObject{{QStringLiteral("sen55.runTime"), entry(QStringLiteral("12"), "h")}}}};
    // In format version 1 the NO2 algorithm is the bare code 3, where the reading gives back the
    // name "algorithm3". This board and pumpA have no identifier, so the sound file also shows
    // that one may be missing.
    QJsonObject gas{{QStringLiteral("settings"),
                     QJsonObject{{QStringLiteral("sgp41.enabled"), entry(true)},
                                 {QStringLiteral("alphasense2.no2Algorithm"), entry(3)}}}};
    QJsonObject pumpA{
        {QStringLiteral("settings"),
         QJsonObject{{QStringLiteral("pumpA.flowRate"), entry(1.25, "L/min")},
                     {QStringLiteral("pumpA.cartridgeId"), entry(QStringLiteral("CART-17"))}}}};
    // The base is a version 1 file. Rows that need an entry known only from version 2 on, such as
    // "held", are built by WithV2Setting instead.
    return {{QStringLiteral("format"), QStringLiteral("ZYBv2 configuration")},
            {QStringLiteral("formatVersion"), 1},
            {QStringLiteral("savedAt"), QStringLiteral("2030-01-02T03:04:05Z")},
            {QStringLiteral("featureLevel"), 3},
            {QStringLiteral("boards"), QJsonObject{{QStringLiteral("main"), main},
                                                   {QStringLiteral("gas"), gas},
                                                   {QStringLiteral("pumpA"), pumpA}}}};
}

// A QJsonObject keeps one value per key, so nothing built through this helper can hold a duplicate
// entry. The rows about entries named twice spell out their JSON by hand for that reason.
QByteArray Json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// The file with one setting's value (or the whole setting) replaced.
QByteArray WithSetting(const QString &board, const QString &key, const QJsonValue &value,
                       const QJsonValue &unit = QJsonValue(QJsonValue::Undefined))
{
    // toObject() hands out copies, so a change to the innermost object reaches the file only when
    // each level is stored back into the one above it, from the setting outwards.
    QJsonObject file = SoundFile();
    QJsonObject boards = file[QStringLiteral("boards")].toObject();
    QJsonObject boardObject = boards[board].toObject();
    QJsonObject settings = boardObject[QStringLiteral("settings")].toObject();
    // A key the sound file lacks gives an empty object here, so the setting is added with just the
    // value and any unit passed in. A key it has keeps its old unit: utcOffset set to 400 still
    // carries "h", which leaves the value as the only fault.
    QJsonObject setting = settings[key].toObject();
    setting[QStringLiteral("value")] = value;
    if (!unit.isUndefined())
        setting[QStringLiteral("unit")] = unit;
    settings[key] = setting;
    boardObject[QStringLiteral("settings")] = settings;
    boards[board] = boardObject;
    file[QStringLiteral("boards")] = boards;
    return Json(file);
}

// A version 2 file of one setting, with its "held" entry.
QByteArray WithV2Setting(const QString &board, const QString &key, const QJsonValue &value,
                         const QJsonValue &held, int version = 2, const char *unit = nullptr)
{
    // The held argument is a JSON value and not a bool, so that a row can pass a wrong type such
    // as "yes", or an undefined value to leave the entry out. The version can be set to 1 to try
    // the same setting under the older rules. There is no savedAt, and the rows that must be
    // accepted show that a file may do without it.
    QJsonObject setting{{QStringLiteral("value"), value}};
    if (unit)
        setting.insert(QStringLiteral("unit"), QString::fromLatin1(unit));
    if (!held.isUndefined())
        setting.insert(QStringLiteral("held"), held);
    return Json({{QStringLiteral("format"), QStringLiteral("ZYBv2 configuration")},
                 {QStringLiteral("formatVersion"), version},
                 {QStringLiteral("featureLevel"), 0},
                 {QStringLiteral("boards"),
                  QJsonObject{{board, QJsonObject{{QStringLiteral("settings"),
                                                   QJsonObject{{key, setting}}}}}}}});
}

// Replaces a top-level entry, or adds it when the sound file has none of that name, as with
// "colour".
QByteArray WithRoot(const QString &key, const QJsonValue &value)
{
    QJsonObject file = SoundFile();
    file[key] = value;
    return Json(file);
}

// Replaces the board as a whole, so none of its sound settings remain. A row must bring its own
// "settings" object unless the lack of one is what it tests.
QByteArray WithBoard(const QString &board, const QJsonValue &value)
{
    QJsonObject file = SoundFile();
    QJsonObject boards = file[QStringLiteral("boards")].toObject();
    boards[board] = value;
    file[QStringLiteral("boards")] = boards;
    return Json(file);
}

// The frame is started with its parameter ID before fill runs, since fill only appends the
// payload. The order and width of the appended values are the layout that DecodeSets must take
// apart.
ParamFrame Frame(ParamId id, const std::function<void(ParamFrame &)> &fill)
{
    ParamFrame frame;
    frame.start(id);
    fill(frame);
    return frame;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own: it fills the table for the slot of the same name, which then runs once
// per row.
class TestConfigurationFile : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSoundFile();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void listsEveryProblem();
    void cutsTheFilesNames();
    void takesWhatTheInstrumentHolds_data();
    void takesWhatTheInstrumentHolds();
    void roundTripsEverySetting();
    void decodesWriteRequests_data();
    void decodesWriteRequests();
    void listsExactlyTheChangedSettings();
};

void TestConfigurationFile::readsTheSoundFile()
{
    // A reading carries either a configuration or the list of problems that kept it from being
    // one. QVERIFY2 leaves the function on failure, so the dereference after it is reached only
    // with a configuration present, and the joined problems tell why there was none.
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(Json(SoundFile()), ConfigurationCatalogue());
    QVERIFY2(reading.configuration, qPrintable(reading.problems.join('\n')));
    const Configuration &file = *reading.configuration;
    QCOMPARE(file.featureLevel, 3);
    QCOMPARE(file.boards["main"].identifier, QStringLiteral("MAIN-0001"));
    QCOMPARE(file.boards["main"].settings["utcOffset"].toDouble(), -5.5);
    QCOMPARE(file.boards["pumpA"].settings["pumpA.cartridgeId"].toString(), "CART-17");
    QCOMPARE(file.boards["main"].facts.size(), 1);
    // Version 1 saved the NO2 algorithm as its code.
    QCOMPARE(file.boards["gas"].settings["alphasense2.no2Algorithm"].toString(), "algorithm3");
}

// Each row pairs a file with a fragment of the message it must cause. The fragment names the board
// and setting where the place of the fault matters, and only the reason where it does not.
void TestConfigurationFile::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");

    const QByteArray sound = Json(SoundFile());
    QTest::newRow("empty") << QByteArray() << "not readable JSON";
    // Half of the sound text ends inside objects that are still open, so it cannot parse, however
    // sound its beginning is.
    QTest::newRow("truncated") << sound.left(sound.size() / 2) << "not readable JSON";
    QTest::newRow("not JSON") << QByteArray("pumpA.flowRate = 2") << "not readable JSON";
    // The length is given because the first byte is zero. Without it the array would end at that
    // byte and the row would repeat the empty file.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4) << "not readable JSON";
    QTest::newRow("array") << QByteArray("[1, 2]") << "no configuration object";
    QTest::newRow("other format") << WithRoot("format", "ZYBv1 settings")
                                  << "not a ZYBv2 configuration";
    QTest::newRow("no format") << Json(QJsonObject{{"formatVersion", 1}})
                               << "not a ZYBv2 configuration";
    // Versions 1 and 2 are both read, so 3 is the first one that must be refused.
    QTest::newRow("newer version") << WithRoot("formatVersion", 3) << "format version is 3";
    // The version must be compared as the exact number. Cut to an integer it would pass as 1, and
    // printed with six significant digits the message would claim that version 1 was refused.
    QTest::newRow("version a hair above 1")
        << WithRoot("formatVersion", 1.0000001) << "format version is 1.0000001";
    QTest::newRow("setting named twice")
        << QByteArray(R"({"format": "ZYBv2 configuration", "formatVersion": 2, "featureLevel": 0,
            "boards": {"main": {"settings": {"sampleId": {"value": "a"},
                                             "sample\u0049d": {"value": "b"}}}}})")
        << "boards main settings: the entry \"sampleId\" appears more than once";
    QTest::newRow("board named twice")
        << QByteArray(R"({"format": "ZYBv2 configuration", "formatVersion": 2, "featureLevel": 0,
            "boards": {"main": {"settings": {}}, "main": {"settings": {}}}})")
        << "boards: the entry \"main\" appears more than once";
    QTest::newRow("version as text") << WithRoot("formatVersion", "1") << "format version is";
    // White space after the closing brace is valid JSON, so the size is the only thing wrong. The
    // padding alone is as long as the limit, which puts the whole file over it by the length of
    // the sound text.
    QTest::newRow("huge") << sound + QByteArray(ConfigurationFile::maximumBytes, ' ')
                          << "larger than";
    // The brackets are balanced, which leaves the depth as the reason to refuse the text and not a
    // missing end.
    QTest::newRow("deeply nested")
        << QByteArray("{\"format\": ") + QByteArray(5000, '[') + QByteArray(5000, ']') + "}"
        << "nested deeper";
    // A sound file is at most five levels deep: the root, boards, one board, its settings and one
    // setting. An array as the value opens a sixth, so this row holds the limit from above while
    // the sound file holds it from below.
    QTest::newRow("nested one level too deep")
        << WithSetting("main", "utcOffset", QJsonArray{1}) << "nested deeper";
    QTest::newRow("unknown entry") << WithRoot("colour", "red") << "unknown entry \"colour\"";
    QTest::newRow("feature level as text") << WithRoot("featureLevel", "3") << "featureLevel";
    QTest::newRow("boards as list") << WithRoot("boards", QJsonArray()) << "boards";
    // The board's content is well formed, so only its name can be refused.
    QTest::newRow("unknown board")
        << WithBoard("toaster", QJsonObject{{"settings", QJsonObject()}}) << "toaster: not a board";
    QTest::newRow("board as text") << WithBoard("gas", "on") << "gas: not a board's";
    QTest::newRow("settings as number")
        << WithBoard("gas", QJsonObject{{"settings", 5}}) << "gas: no settings";
    QTest::newRow("setting without its unit object")
        << WithBoard("gas", QJsonObject{{"settings", QJsonObject{{"sgp41.enabled", true}}}})
        << "gas sgp41.enabled: not a value with its unit";
    QTest::newRow("unknown setting")
        << WithSetting("main", "colour", 1) << "main colour: not a setting";
    // The key exists in the catalogue, but under pumpA. Settings are looked up within their own
    // board, so a known key in the wrong place is as bad as an unknown one.
    QTest::newRow("setting of another board") << WithSetting("gas", "pumpA.flowRate", 1.0, "L/min")
                                              << "gas pumpA.flowRate: not a setting";
    QTest::newRow("flag as text") << WithSetting("gas", "sgp41.enabled", "yes")
                                  << "gas sgp41.enabled: not true or false";
    QTest::newRow("number as text") << WithSetting("main", "utcOffset", "1") << "not a number";
    // The unit is checked and not converted: a flow given in another unit is refused even though
    // its number would be in range.
    QTest::newRow("wrong unit") << WithSetting("pumpA", "pumpA.flowRate", 1.0, "L/h")
                                << "pumpA pumpA.flowRate: the unit must be L/min";
    QTest::newRow("unit where none applies")
        << WithSetting("gas", "sgp41.enabled", true, "V") << "has no unit";
    // The offset travels as hundredths of an hour added to 32768 in 16 bits. 400 h would be 32768
    // + 40000 = 72768, beyond 65535; the largest offset that fits is 327.67 h.
    QTest::newRow("offset above 16 bits")
        << WithSetting("main", "utcOffset", 400.0) << "main utcOffset: 400 is outside";
    // The flow travels in thousandths, so 65.536 is 65536 steps, one more than 16 bits hold. The
    // decoding table has the neighbour that still fits, 65.535.
    QTest::newRow("flow above 16 bits")
        << WithSetting("pumpA", "pumpA.flowRate", 65.536) << "pumpA.flowRate: 65.536 is outside";
    // 1.0005 L/min would be 1000.5 steps of 0.001. It is refused and not rounded, so that the file
    // never says something other than what would be sent.
    QTest::newRow("flow finer than a step")
        << WithSetting("pumpA", "pumpA.flowRate", 1.0005) << "finer than 3 decimal places";
    // The sound file has no sampleDuration.days, so this row and the two after it have to pass the
    // unit "d" themselves.
    QTest::newRow("negative days")
        << WithSetting("main", "sampleDuration.days", -1, "d") << "-1 is outside";
    QTest::newRow("days above 16 bits")
        << WithSetting("main", "sampleDuration.days", 65536, "d") << "65536 is outside";
    QTest::newRow("fraction of a day")
        << WithSetting("main", "sampleDuration.days", 1.5, "d") << "not a whole number";
    // The lowest bit of the mode byte is the sensor's on/off state and the seven bits above it are
    // the algorithm code, so 127 is the largest code and 128 the first that does not fit.
    QTest::newRow("algorithm beyond the mode byte")
        << WithSetting("gas", "alphasense2.no2Algorithm", 128) << "not a code from 0 to 127";
    QTest::newRow("held as text") << WithV2Setting("main", "sampleId", "a", "yes")
                                  << "main sampleId: \"held\" is not true or false";
    // The same setting with a proper true value is accepted in version 2. In version 1 the entry
    // does not exist, so it counts as unknown whatever its value.
    QTest::newRow("held in version 1") << WithV2Setting("main", "sampleId", "a", true, 1)
                                       << "main sampleId: unknown entry \"held\"";
    // One past the 32 characters that the main board's text can hold; a cartridge ID in the next
    // row has its own limit of 15.
    QTest::newRow("text too long") << WithSetting("main", "sampleId", QString(33, 'x'))
                                   << "main sampleId: longer than 32 characters";
    QTest::newRow("cartridge ID too long")
        << WithSetting("pumpA", "pumpA.cartridgeId", QString(16, 'x')) << "longer than 15";
    // Texts are kept one byte to a character in Latin-1. The subscript two is outside it, while
    // U+00FF, the last character that fits, is used in the round trip.
    QTest::newRow("character beyond Latin-1")
        << WithSetting("main", "sampleId", QStringLiteral("CO\u2082 run")) << "cannot store";
    // QStringLiteral takes its length from the literal, so the zero character stays inside the
    // text. A QString built from a plain C string would stop at "a" and be sound.
    QTest::newRow("the byte that ends a text")
        << WithSetting("main", "sampleId", QStringLiteral("a\u0000b")) << "cannot store";
    QTest::newRow("text as number") << WithSetting("main", "sampleId", 7) << "not a text";
    QTest::newRow("unknown choice") << WithSetting("main", "sampleStart", "never") << "not one of";
    // The last minute before the range; the next row has the first minute after it.
    QTest::newRow("date before 2000") << WithSetting("main", "sampleStartTime", "1999-12-31T23:59Z")
                                      << "outside the years 2000 to 2127";
    QTest::newRow("date past the instrument's years")
        << WithSetting("main", "sampleStartTime", "2128-01-01T00:00Z")
        << "outside the years 2000 to 2127";
    QTest::newRow("date of another form")
        << WithSetting("main", "sampleStartTime", "2031-04-02 06:30") << "not a UTC date";
    // The form is right but February has no 30th day, so matching the pattern is not enough: the
    // date itself has to be checked.
    QTest::newRow("impossible date")
        << WithSetting("main", "sampleStartTime", "2031-02-30T06:30Z") << "not a UTC date";
    // Null stands for a missing value and does not pass as false.
    QTest::newRow("no value") << WithSetting("gas", "sgp41.enabled", QJsonValue::Null)
                              << "not true or false";
    // The settings object is there and empty, which is allowed, so the fault lies in readOnly
    // alone.
    QTest::newRow("read-only values as list")
        << WithBoard("gas", QJsonObject{{"settings", QJsonObject()}, {"readOnly", QJsonArray()}})
        << "not a set of read-only values";
    QTest::newRow("read-only value with an unknown entry")
        << WithBoard("gas", QJsonObject{{"settings", QJsonObject()},
                                        {"readOnly",
                                         QJsonObject{{"scd30.runTime",
                                                      QJsonObject{{"value", 1}, {"colour", 2}}}}}})
        << "gas scd30.runTime: not a read-only value";
    // The unwritten list may name only settings of the board it stands in, and pumpA.flowRate
    // belongs to another.
    QTest::newRow("unwritten setting of another board")
        << WithBoard("main", QJsonObject{{"settings", QJsonObject()},
                                         {"unwritten", QJsonArray{"pumpA.flowRate"}}})
        << "main.unwritten: not a list of this board's settings";
    // Here the list names one of main's own settings, so the version is what makes it
    // unacceptable. The bytes are parsed back into an object because WithBoard returns finished
    // JSON.
    QJsonObject olderWithUnwritten = QJsonDocument::fromJson(WithBoard(
        "main", QJsonObject{{"settings", QJsonObject()}, {"unwritten", QJsonArray{"sampleId"}}}))
                                         .object();
    olderWithUnwritten["formatVersion"] = 1;
    QTest::newRow("unwritten edits in version 1")
        << Json(olderWithUnwritten) << "main: unknown entry \"unwritten\"";
}

void TestConfigurationFile::refusesBadFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(file, ConfigurationCatalogue());
    // One fault is enough to withhold the whole configuration: the caller never gets the sound
    // remainder of a bad file.
    QVERIFY(!reading.configuration);
    const QString problems = reading.problems.join('\n');
    // The fragment is looked for in all the messages together, so a row still passes when its
    // fault causes a further problem as well.
    QVERIFY2(problems.contains(problem), qPrintable(problems));
}

// Puts three unrelated faults into one file: a text of 40 characters where 32 fit, a fraction
// where a whole number is needed, and a board that does not exist. The reader has to go on after
// each of them.
void TestConfigurationFile::listsEveryProblem()
{
    QJsonObject file = SoundFile();
    QJsonObject boards = file["boards"].toObject();
    QJsonObject main = boards["main"].toObject();
    QJsonObject settings = main["settings"].toObject();
    settings["sampleId"] = QJsonObject{{"value", QString(40, 'x')}};
    settings["logInterval"] = QJsonObject{{"value", 7.5}, {"unit", "s"}};
    main["settings"] = settings;
    boards["main"] = main;
    // This board also lacks its settings, yet it must give a single problem: once the name is
    // refused, the content is not looked into.
    boards["pumpZ"] = QJsonObject();
    file["boards"] = boards;
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(Json(file), ConfigurationCatalogue());
    QVERIFY(!reading.configuration);
    // The exact count matters as much as the names, since it shows that no fault is reported twice
    // or brings a follow-on message.
    QCOMPARE(reading.problems.size(), 3);
    QVERIFY(reading.problems.filter("main sampleId").size() == 1);
    QVERIFY(reading.problems.filter("main logInterval").size() == 1);
    QVERIFY(reading.problems.filter("pumpZ").size() == 1);
}

// The names in a problem come from the file and can be of any length. A key of 10000 characters
// must be cut so that the message stays under 120, yet keep its beginning so the place can still
// be found.
void TestConfigurationFile::cutsTheFilesNames()
{
    const QString key = QString(10000, 'k');
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(WithSetting("main", key, 1), ConfigurationCatalogue());
    QVERIFY(!reading.configuration);
    QCOMPARE(reading.problems.size(), 1);
    QVERIFY2(reading.problems.first().size() < 120, qPrintable(reading.problems.first()));
    QVERIFY(reading.problems.first().startsWith("main kkkk"));
}

void TestConfigurationFile::takesWhatTheInstrumentHolds_data()
{
    // Values the instrument can hold are a sound file, whether or not the
    // pages can show them; the load then passes over those they cannot.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("shownProblem"); // empty: the pages show it

    // An undefined value makes WithV2Setting leave "held" out, which is how a file looks when the
    // pages can show the setting.
    const QJsonValue none(QJsonValue::Undefined);
    // Code 3 is "oneDay", the last named choice, and 4 has no name. The number is accepted even
    // without a "held" entry, and is kept as the number.
    QTest::newRow("SCD30 compensation one past the list")
        << WithV2Setting("gas", "scd30.compensation", 4, none) << "gas"
        << "scd30.compensation" << QJsonValue(4) << "code 4, which the pages cannot show";
    QTest::newRow("SCD30 compensation one past the list, version 1")
        << WithV2Setting("gas", "scd30.compensation", 4, none, 1) << "gas"
        << "scd30.compensation" << QJsonValue(4) << "code 4";
    // A code that does have a name is turned into that name on reading, so the saved file then
    // holds "oneDay" and not 3.
    QTest::newRow("SCD30 compensation by its code, version 1")
        << WithV2Setting("gas", "scd30.compensation", 3, none, 1) << "gas"
        << "scd30.compensation" << QJsonValue("oneDay") << QString();
    QTest::newRow("31-character sample ID")
        << WithV2Setting("main", "sampleId", QString(31, 'S'), none) << "main"
        << "sampleId" << QJsonValue(QString(31, 'S')) << QString();
    // The instrument keeps 32 bytes, the box shows 31 characters.
    QTest::newRow("32-byte sample ID")
        << WithV2Setting("main", "sampleId", QString(32, 'S'), true) << "main"
        << "sampleId" << QJsonValue(QString(32, 'S')) << "longer than the 31 characters";
    QTest::newRow("15-character cartridge ID")
        << WithV2Setting("pumpA", "pumpA.cartridgeId", QString(15, 'C'), none) << "pumpA"
        << "pumpA.cartridgeId" << QJsonValue(QString(15, 'C')) << QString();
    // The brackets are six, one more than the five levels allowed. A depth count that took the
    // escaped quote for the end of the text would see them as nesting and refuse a sound file.
    QTest::newRow("quote and brackets in a text")
        << WithV2Setting("main", "sampleId", "a\"[[[[[[", none) << "main"
        << "sampleId" << QJsonValue("a\"[[[[[[") << QString();
    // These characters are in Latin-1, so the instrument can store them, but a page cannot show
    // them. They count as held and not as a bad file.
    QTest::newRow("C1 control characters")
        << WithV2Setting("main", "sampleId", QStringLiteral("a\u0080\u009F"), true) << "main"
        << "sampleId" << QJsonValue(QStringLiteral("a\u0080\u009F")) << "holds a control character";
    QTest::newRow("interval the pages lack")
        << WithV2Setting("main", "logInterval", 10, true, 2, "s") << "main"
        << "logInterval" << QJsonValue(10) << "not one of the values the pages offer";
    // A flag may be a number as well as true or false, for a mode that is neither. A text such as
    // "yes" is still refused.
    QTest::newRow("sensor held in a mode that is neither on nor off")
        << WithV2Setting("gas", "sgp41.enabled", 7, true) << "gas"
        << "sgp41.enabled" << QJsonValue(7) << "code 7";
    // Null is a value of its own here: the instrument has something stored as the start that is no
    // date. A flag with null is refused in the other table.
    QTest::newRow("start held as no valid time")
        << WithV2Setting("main", "sampleStartTime", QJsonValue::Null, true, 2, "UTC") << "main"
        << "sampleStartTime" << QJsonValue(QJsonValue::Null) << "no valid date";
}

void TestConfigurationFile::takesWhatTheInstrumentHolds()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, board);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, shownProblem);
    const Catalogue catalogue = ConfigurationCatalogue();
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(file, catalogue);
    QVERIFY2(reading.configuration, qPrintable(reading.problems.join('\n')));
    const QJsonValue read = reading.configuration->boards[board].settings.value(key);
    QCOMPARE(read, value);
    // ShownProblem answers a narrower question than the reader does: not whether the instrument
    // can hold the value, but whether the pages can display it.
    const QString problem =
        ConfigurationFile::ShownProblem(*FindBoard(catalogue, board)->Find(key), read);
    // An empty expectation demands an empty problem. Testing it with contains() would pass for
    // every message, because each string contains the empty one.
    QVERIFY2(shownProblem.isEmpty() ? problem.isEmpty() : problem.contains(shownProblem),
             qPrintable(problem));
    // Saved again, a value the pages cannot show is marked as held.
    const QByteArray saved =
        ConfigurationFile::ToJson(*reading.configuration, QDateTime(), catalogue);
    // The mark follows from the value and not from the file that was read: a compensation of 4
    // that came without "held" is saved with it. The file has a single setting, so a match can
    // only be that one.
    QCOMPARE(saved.contains("\"held\": true"), !shownProblem.isEmpty());
}

void TestConfigurationFile::roundTripsEverySetting()
{
    // A value of every setting of every board, each at an edge of what the
    // instrument carries, written and read back.
    const Catalogue catalogue = ConfigurationCatalogue();
    Configuration configuration;
    configuration.featureLevel = 2;
    configuration.readAt = QDateTime(QDate(2099, 12, 31), QTime(23, 59, 58), QTimeZone::utc());
    int count = 0;
    for (const BoardDefinition &board : catalogue) {
        // Indexing creates the board's entry, and the reference lets the loop below fill it in
        // place.
        BoardConfiguration &values = configuration.boards[board.board];
        values.identifier = board.board.toUpper() + QStringLiteral("-ID");
        values.facts["runTime"] = QJsonObject{{"value", "4294967295"}, {"unit", "h"}};
        // Both keys are the board's own, since the reader refuses a list that names a setting of
        // another board.
        values.unwritten = QStringList{board.fields.last().key, board.fields.first().key};
        for (const FieldDefinition &field : board.fields) {
            // The count runs on across boards, so high and low alternate from one field to the
            // next, starting with high. A field is tried at one of its two ends, and which one
            // shifts when a field is added before it.
            const bool high = ++count % 2;
            QJsonValue value;
            switch (field.kind) {
            case FieldKind::Number:
            case FieldKind::Integer:
                // A field with a list of allowed values takes the last of them, because its
                // maximum need not be on the list.
                value = field.allowed.isEmpty() ? (high ? field.maximum : field.minimum)
                                                : double(field.allowed.last());
                break;
            case FieldKind::Flag:
                value = high;
                break;
            case FieldKind::Text:
                // U+00FF is the highest character the instrument can store and takes two bytes in
                // the file's UTF-8. A length limit that counted bytes would refuse this text; it
                // has to count characters. The low end is the empty text.
                value = high ? QString(field.maxLength, QChar(0xFF)) : QString();
                break;
            case FieldKind::Choice:
                value = high ? field.choices.last() : field.choices.first();
                break;
            case FieldKind::DateTime:
                value = high ? "2099-12-31T23:59Z" : "2000-01-01T00:00Z";
                break;
            }
            // Checks the chosen value before it is written, so that a value made wrongly by this
            // test is reported under its field's key and not as a failure of the round trip.
            QVERIFY2(ConfigurationFile::ValueProblem(field, value).isEmpty(),
                     qPrintable(field.key));
            values.settings[field.key] = value;
        }
    }
    const QByteArray json = ConfigurationFile::ToJson(
        configuration, QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc()), catalogue);
    // The file has its own spelling of units, which the reader insists on. The pages' spelling,
    // such as LPM, appears only in the change list.
    QVERIFY(json.contains("\"unit\": \"mL/min\""));
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(json, catalogue);
    QVERIFY2(reading.configuration, qPrintable(reading.problems.join('\n')));
    // Comparing the whole configuration catches whatever the writer drops or the reader changes,
    // without a check for each setting.
    QVERIFY(*reading.configuration == configuration);
}

// Each row builds one write request by hand and lists settings it must decode to. The feature
// level is a column because the same bytes can mean more at a higher level. Settings a row does
// not list are not checked.
void TestConfigurationFile::decodesWriteRequests_data()
{
    QTest::addColumn<ParamFrame>("request");
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QVariantMap>("expected"); // key → value; an invalid value: absent

    // The stored word is 32768 plus the offset in hundredths of an hour: 32768 - 550 = 32218
    // decodes to -550 hundredths, or -5.5 h.
    QTest::newRow("offset west of UTC")
        << Frame({0x00, 0x20}, [](ParamFrame &f) { AppendU16(f, 32768 - 550); }) << 0 << "main"
        << QVariantMap{{"utcOffset", -5.5}};
    // The payload is the start mode, the start time, the duration as days, hours and minutes, the
    // log interval and the stop state, in that order. The date is expected back with the same
    // digits and a Z: they are taken as UTC and not converted from local time.
    QTest::newRow("sample at a specific time") << Frame({0x00, 0x40}, [](ParamFrame &f) {
        AppendU16(f, 0);
        AppendPackedDateTime(f, QDateTime(QDate(2031, 4, 2), QTime(6, 30)));
        AppendU16(f, 300), AppendU8(f, 23), AppendU8(f, 59);
        AppendU8(f, 60), AppendU8(f, 1);
    }) << 0 << "main" << QVariantMap{{"sampleStart", "specificTime"},
                                     {"sampleStartTime", "2031-04-02T06:30Z"},
                                     {"sampleDuration.days", 300},
                                     {"sampleDuration.hours", 23},
                                     {"sampleDuration.minutes", 59},
                                     {"logInterval", 60},
                                     {"stopState", "shutdown"}};
    QTest::newRow("sample at every power-on")
        << Frame({0x00, 0x40},
                 [](ParamFrame &f) {
                     // Same layout as the row above, with the start time and the whole duration as
                     // four zero bytes each. With mode 2 the zero start time must not turn into a
                     // date; the setting is simply absent.
                     AppendU16(f, 2), AppendU32(f, 0), AppendU32(f, 0);
                     AppendU8(f, 5), AppendU8(f, 0);
                 })
        << 0 << "main"
        << QVariantMap{{"sampleStart", "everyPowerOn"},
                       {"sampleStartTime", QVariant()},
                       {"logInterval", 5},
                       {"stopState", "idle"}};
    QTest::newRow("SEN55 with particles")
        << Frame({0x00, 0x60}, [](ParamFrame &f) { AppendU16(f, 3), AppendU32(f, 1000); }) << 0
        << "main" << QVariantMap{{"sen55.mode", "rhTGasPms"}, {"sen55.cleaningInterval", 1000}};
    // 0x10 sets bit 4 alone. Channels whose bit is clear are listed as false and not left out, so
    // switching logging off is a setting too.
    QTest::newRow("main logging mask")
        << Frame({0x00, 0x00}, [](ParamFrame &f) { AppendU32(f, 0x10); }) << 0 << "main"
        << QVariantMap{{"logging.VBUS", false}, {"logging.VBAT", true}};
    QTest::newRow("SCD30 with compensation")
        << Frame({0x40, 0x36}, [](ParamFrame &f) { AppendU16(f, 2), AppendU16(f, 3); }) << 0
        << "gas" << QVariantMap{{"scd30.enabled", true}, {"scd30.compensation", "oneDay"}};
    // Codes no choice names travel as the code the instrument holds.
    QTest::newRow("SCD30 held in codes the pages lack")
        << Frame({0x40, 0x36}, [](ParamFrame &f) { AppendU16(f, 7), AppendU16(f, 4); }) << 0
        << "gas" << QVariantMap{{"scd30.enabled", 7}, {"scd30.compensation", 4}};
    QTest::newRow("SEN55 mode the pages lack")
        << Frame({0x00, 0x60}, [](ParamFrame &f) { AppendU16(f, 4), AppendU32(f, 0); }) << 0
        << "main" << QVariantMap{{"sen55.mode", 4}};
    QTest::newRow("Alphasense modes at level 0")
        << Frame({0x40, 0x86},
                 [](ParamFrame &f) {
                     // At level 0 the byte only says on or off, so no algorithm may be listed, not
                     // even a default one.
                     AppendU8(f, 1), AppendU8(f, 0), AppendU8(f, 0), AppendU8(f, 1);
                 })
        << 0 << "gas"
        << QVariantMap{{"alphasense1.enabled", true},
                       {"alphasense2.enabled", false},
                       {"alphasense4.enabled", true},
                       {"alphasense1.no2Algorithm", QVariant()}};
    QTest::newRow("Alphasense modes with algorithms")
        << Frame({0x40, 0x86},
                 [](ParamFrame &f) {
                     // From level 1 on the lowest bit is the state and the rest is the algorithm.
                     // 0x05 is on with 5 >> 1 = 2, 0x08 is off with 8 >> 1 = 4. The algorithm is
                     // listed even for a sensor that is off.
                     AppendU8(f, 0x05), AppendU8(f, 0x08), AppendU8(f, 0), AppendU8(f, 1);
                 })
        << 1 << "gas"
        << QVariantMap{{"alphasense1.enabled", true},
                       {"alphasense1.no2Algorithm", "algorithm2"},
                       {"alphasense2.enabled", false},
                       {"alphasense2.no2Algorithm", "algorithm4"}};
    // 0x41 sets bits 0 and 6, one for each of the two channels expected to be on.
    QTest::newRow("Alphasense logging")
        << Frame({0x40, 0xA6}, [](ParamFrame &f) { AppendU32(f, 0x41); }) << 1 << "gas"
        << QVariantMap{{"alphasenseLogging.AS1Raw", true},
                       {"alphasenseLogging.AS2Algorithm1", true}};
    // The largest word there is: 65535 thousandths are 65.535 L/min, the top of the range the file
    // reader accepts.
    QTest::newRow("pump A flow in L/min")
        << Frame({0x80, 0x12}, [](ParamFrame &f) { AppendU16(f, 65535); }) << 0 << "pumpA"
        << QVariantMap{{"pumpA.flowRate", 65.535}};
    // Pump D counts in hundredths of a mL/min, so 12345 is 123.45. Using pump A's scale of a
    // thousandth would give 12.345.
    QTest::newRow("pump D flow in mL/min")
        << Frame({0xC1, 0x01}, [](ParamFrame &f) { AppendU16(f, 12345); }) << 0 << "sorbent"
        << QVariantMap{{"pumpD.flowRate", 123.45}};
    QTest::newRow("pump B delayed start")
        << Frame({0x80, 0x64},
                 [](ParamFrame &f) {
                     // The request has no start mode. A delay that is not zero, followed by a zero
                     // date, is what makes the start "delayed", and the zero date is then left
                     // out.
                     AppendU16(f, 2), AppendU8(f, 3), AppendU8(f, 4), AppendU32(f, 0);
                 })
        << 2 << "pumpB"
        << QVariantMap{{"pumpB.start", "delayed"},
                       {"pumpB.startDelay.days", 2},
                       {"pumpB.startDelay.hours", 3},
                       {"pumpB.startDelay.minutes", 4},
                       {"pumpB.startTime", QVariant()}};
    QTest::newRow("pump C start at a time")
        << Frame({0xC2, 0x51},
                 [](ParamFrame &f) {
                     // The opposite of the row before: a zero delay with a date means a start at
                     // that time, and the delay's parts are left out and not listed as 0.
                     AppendU32(f, 0);
                     AppendPackedDateTime(f, QDateTime(QDate(2040, 12, 31), QTime(23, 59)));
                 })
        << 2 << "sorbent"
        << QVariantMap{{"pumpC.start", "specificTime"},
                       {"pumpC.startTime", "2040-12-31T23:59Z"},
                       {"pumpC.startDelay.days", QVariant()}};
    QTest::newRow("pump D partial duration")
        << Frame({0xC1, 0x61},
                 [](ParamFrame &f) { AppendU16(f, 0), AppendU8(f, 0), AppendU8(f, 1); })
        << 2 << "sorbent"
        << QVariantMap{{"pumpD.duration", "partial"}, {"pumpD.partialDuration.minutes", 1}};
    QTest::newRow("sorbent board's logging word")
        << Frame({0xC0, 0x01},
                 [](ParamFrame &f) { AppendU32(f, (1u << 26) | (1u << 15) | (1u << 4)); })
        << 0 << "sorbent"
        << QVariantMap{{"logging.Atmo", true},
                       {"logging.VSUPPLY", false},
                       {"pumpC.logging.RDAC", true},
                       {"pumpD.logging.RDAC", true},
                       {"pumpD.logging.VBOOST", false}};
}

void TestConfigurationFile::decodesWriteRequests()
{
    QFETCH(ParamFrame, request);
    QFETCH(int, featureLevel);
    QFETCH(QString, board);
    QFETCH(QVariantMap, expected);
    const Configuration decoded = DecodeSets({request}, featureLevel);
    // The keys must be exactly the one board, which also rules out an empty entry for a board the
    // request does not concern.
    QCOMPARE(decoded.boards.keys(), QStringList{board});
    const FieldValues settings = decoded.boards[board].settings;
    for (auto entry = expected.begin(); entry != expected.end(); ++entry) {
        // An invalid variant demands that the key is absent. A key that is present with a null or
        // zero value fails here.
        if (!entry.value().isValid()) {
            QVERIFY2(!settings.contains(entry.key()), qPrintable(entry.key()));
            continue;
        }
        // Checked before the value is read, so that a missing key is reported as missing and not
        // as a wrong value.
        QVERIFY2(settings.contains(entry.key()), qPrintable(entry.key()));
        QVERIFY2(SameValue(settings[entry.key()], QJsonValue::fromVariant(entry.value())),
                 qPrintable(entry.key() + ": " + settings[entry.key()].toVariant().toString()));
    }
}

void TestConfigurationFile::listsExactlyTheChangedSettings()
{
    // Random edits of a configuration of every setting: the change list names
    // exactly the settings edited, added or dropped.
    const Catalogue catalogue = ConfigurationCatalogue();
    // The seeds are fixed, so a failure comes back in every run and can be followed with the same
    // edits.
    for (quint32 seed = 1; seed <= 50; ++seed) {
        QRandomGenerator random(seed);
        Configuration before;
        for (const BoardDefinition &board : catalogue) {
            // Small numbers are used whatever the field's kind, since only their equality matters
            // to the comparison.
            for (const FieldDefinition &field : board.fields)
                before.boards[board.board].settings[field.key] = random.bounded(3);
        }
        Configuration after = before;
        QSet<QString> edited;
        for (const BoardDefinition &board : catalogue) {
            for (const FieldDefinition &field : board.fields) {
                FieldValues &settings = after.boards[board.board].settings;
                // Of twelve outcomes one changes the setting, one removes it and ten leave it
                // alone. The default's continue goes on with the next field of the loop, past the
                // line that notes the edit.
                switch (random.bounded(12)) {
                case 0:
                    // Adding one always gives a value other than the one before; drawing a new
                    // random number could give the same one and note an edit that never happened.
                    settings[field.key] = settings[field.key].toInt() + 1;
                    break;
                case 1:
                    settings.remove(field.key);
                    break;
                default:
                    continue;
                }
                edited.insert(board.board + ' ' + field.key);
            }
        }
        // One run in four on average loses the gas board as a whole, which must be listed as a
        // change of each of its settings. Those already noted as edited are inserted again without
        // effect, as this is a set.
        if (random.bounded(4) == 0) {
            after.boards.remove("gas");
            for (const FieldDefinition &field : FindBoard(catalogue, "gas")->fields)
                edited.insert("gas " + field.key);
        }
        QSet<QString> listed;
        for (const FieldChange &change : Differences(before, after, catalogue))
            listed.insert(change.board + ' ' + change.key);
        // Equality of the sets works both ways: a change that is not listed and a setting listed
        // without a change both fail. The order of the list plays no part.
        QCOMPARE(listed, edited);
    }
    QCOMPARE(ChangeList({}),
             QStringLiteral("No change: the window shows what was last read from the ZYBv2."));
    // The name is left empty, which makes ChangeText fall back on the board's title and the key.
    // The value 2.0 is shown as 2, without a trailing zero.
    FieldChange flow{"pumpA", "pumpA.flowRate", 1.5, 2.0, "L/min", {}, std::nullopt};
    // A setting no page names is named by its board's title and key; its
    // unit as the pages spell it.
    QCOMPARE(ChangeText(flow), QStringLiteral("Pump A › pumpA.flowRate: 1.5 LPM → 2 LPM"));
    // With a name set, the name replaces both the title and the key.
    flow.name = "Pump A › Sampling Volumetric Flow [LPM]";
    QCOMPARE(ChangeText(flow),
             QStringLiteral("Pump A › Sampling Volumetric Flow [LPM]: 1.5 LPM → 2 LPM"));
    // Numbers as the pages' boxes show them in a German locale, without the
    // thousands' dots a count would be misread with.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Both texts are made before the locale is put back. The default locale holds for the whole
    // process, and a failing QCOMPARE returns at once, so comparing first could leave German in
    // force for whatever runs afterwards.
    const QString german = ValueText(2.5, "d") + ' ' + ValueText(1234567.0, "d");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(german, QStringLiteral("2,5 d 1234567 d"));
}

// Runs the tests under a QCoreApplication, so no display or window system is needed.
QTEST_GUILESS_MAIN(TestConfigurationFile)
#include "tst_configuration_file.moc"
