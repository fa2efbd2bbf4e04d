// The values and lines of the change review, the verify and the load's lists
// in the page's words, in English and in German: options by their texts,
// dates in local time with the zone named, numbers in the window's locale,
// the pages' unit spellings, "nothing" where none is held, page order.
#include "app/application_setup.h"
#include "config/configuration_fields.h"
#include "core/configuration.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <ctime>

namespace {

Catalogue TheCatalogue()
{
    return ConfigurationCatalogue();
}

// Returns a copy, since the catalogue it is looked up in lives only as long as this call. An
// unknown board or key gives a default FieldDefinition instead of a failure, so callers compare
// the returned key with the one they asked for.
FieldDefinition Field(const QString &board, const QString &key)
{
    const Catalogue catalogue = TheCatalogue();
    const BoardDefinition *definition = FindBoard(catalogue, board);
    const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
    return field ? *field : FieldDefinition{};
}

// An option setting whose page names its options otherwise than the file.
FieldDefinition StopState()
{
    // Values and texts are paired by position: "idle" is shown as "Idle" and "shutdown" as "Shut
    // down", so both lists must keep the same order and length.
    FieldDefinition field = Fields::Choice(QStringLiteral("stopState"),
                                           {QStringLiteral("idle"), QStringLiteral("shutdown")});
    field.choiceTexts = {QStringLiteral("Idle"), QStringLiteral("Shut down")};
    return field;
}

// The window's language and locale, as a desktop in `language` gets them.
void Speak(const QString &language)
{
    // Translators from an earlier call go first. Qt asks every installed translator, so a leftover
    // German one would still answer for texts in an English row. findChildren returns its own
    // list, which makes deleting inside the loop harmless.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Any language but "de" falls back to US English, which gives the month-first dates and the
    // decimal point of the English rows.
    const QLocale locale = language == QLatin1String("de")
                               ? QLocale(QLocale::German, QLocale::Germany)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(locale);
    InstallTranslators(*QCoreApplication::instance(), locale);
}

} // namespace

// QTest runs the private slots in the order they are declared and pairs each test with its _data
// slot by name, so the two must be renamed together.
class ValueTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void valuesInThePagesWords_data();
    void valuesInThePagesWords();
    void linesInThePagesWords_data();
    void linesInThePagesWords();
    void differencesInPageOrder();
};

void ValueTextsTest::initTestCase()
{
    // A zone with summer time and a name, two hours from UTC in June.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the zone just put into the environment, before the first row
    // converts a date.
    tzset();
}

// Runs after every data row as well as after every test function, so no row inherits the language
// of the one before.
void ValueTextsTest::cleanup()
{
    Speak(QStringLiteral("en"));
    // Has to follow Speak, which itself sets the default locale to US English; the other way
    // round, that locale would stay in force.
    QLocale::setDefault(QLocale::c());
}

void ValueTextsTest::valuesInThePagesWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");
    struct Row
    {
        const char *name;
        const char *board;
        const char *key;
        // Holds string, number, bool, null and undefined alike. The last two are different cases:
        // a null date reads as no valid date, while an undefined value reads as "nothing".
        QJsonValue value;
        const char *english;
        const char *german;
    };
    // The winter date also crosses a year: 23:30 UTC on 31 December plus one hour is 00:30 on 1
    // January 2031. Summer dates move by two hours, from 08:00 to 10:00.
    const Row rows[] = {
        {"option", "pumpA", "pumpA.duration", "fullSample", "\"Full Sample\"",
         "\"Gesamte Probenahme\""},
        {"option of the gas page", "gas", "scd30.compensation", "oneMinute", "\"1 Minute\"",
         "\"1 Minute\""},
        {"code no option names", "gas", "scd30.compensation", 7, "code 7", "Code 7"},
        {"date in local time, zone named", "pumpA", "pumpA.startTime", "2030-06-01T08:00Z",
         "06/01/2030 10:00 CEST", "01.06.2030 10:00 CEST"},
        {"date in winter", "pumpB", "pumpB.startTime", "2030-12-31T23:30Z", "01/01/2031 00:30 CET",
         "01.01.2031 00:30 CET"},
        {"no valid date", "pumpA", "pumpA.startTime", QJsonValue(QJsonValue::Null),
         "no valid date and time", "kein gültiges Datum mit Uhrzeit"},
        {"decimal, hours as the page spells them", "main", "utcOffset", 2.5, "2.5 Hrs", "2,5 h"},
        {"litres a minute as the page spells them", "pumpA", "pumpA.flowRate", 1.5, "1.5 LPM",
         "1,5 l/min"},
        {"millilitres a minute", "sorbent", "pumpC.flowRate", 250.0, "250 mLPM", "250 ml/min"},
        {"seconds", "main", "logInterval", 10, "10 seconds", "10 s"},
        {"count without separators", "main", "sen55.cleaningInterval", 1234567.0, "1234567 Hrs",
         "1234567 h"},
        {"none held", "main", "sampleId", QJsonValue(QJsonValue::Undefined), "nothing", "nichts"},
        {"text", "main", "sampleId", "A-1", "\"A-1\"", "\"A-1\""},
        {"box ticked", "gas", "housingFan", true, "on", "ein"},
    };
    // Each entry becomes two tests, with the same board, key and value but another language and
    // expected text.
    for (const Row &row : rows) {
        // The values must be streamed in the order the columns were added. The expected texts are
        // decoded as UTF-8 because some hold umlauts.
        QTest::addRow("%s, English", row.name)
            << "en" << row.board << row.key << row.value << QString::fromUtf8(row.english);
        QTest::addRow("%s, German", row.name)
            << "de" << row.board << row.key << row.value << QString::fromUtf8(row.german);
    }
}

void ValueTextsTest::valuesInThePagesWords()
{
    QFETCH(QString, language);
    QFETCH(QString, board);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    const FieldDefinition field = Field(board, key);
    // Stops a misspelt board or key here, before a default field could yield a misleading text.
    QVERIFY2(field.key == key, qPrintable(key));
    // The field was fetched under the previous language, so a German row passes only if ValueText
    // translates when it is called.
    Speak(language);
    QCOMPARE(ValueText(field, value), text);
}

void ValueTextsTest::linesInThePagesWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QJsonValue>("before");
    QTest::addColumn<QJsonValue>("after");
    QTest::addColumn<QString>("line");
    const QString name = QStringLiteral("Mainboard › Action After Sampling Ends");
    // In the verify rows, `before` is what was written and `after` what the device holds.
    QTest::newRow("verify, English") << "en" << true << QJsonValue("shutdown") << QJsonValue("idle")
                                     << name + ": written \"Shut down\", the ZYBv2 holds \"Idle\"";
    // The German line expects "Leerlauf" for "Idle", but "Shut down" and the setting's name stay
    // in English.
    QTest::newRow("verify, German")
        << "de" << true << QJsonValue("shutdown") << QJsonValue("idle")
        << "Hauptplatine › Action After Sampling Ends: geschrieben \"Shut down\", der ZYBv2 "
           "hält \"Leerlauf\"";
    QTest::newRow("change from none, English")
        << "en" << false << QJsonValue(QJsonValue::Undefined) << QJsonValue("shutdown")
        << name + ": nothing → \"Shut down\"";
    QTest::newRow("change from none, German")
        << "de" << false << QJsonValue(QJsonValue::Undefined) << QJsonValue("shutdown")
        << "Hauptplatine › Action After Sampling Ends: nichts → \"Shut down\"";
}

void ValueTextsTest::linesInThePagesWords()
{
    QFETCH(QString, language);
    QFETCH(bool, verify);
    QFETCH(QJsonValue, before);
    QFETCH(QJsonValue, after);
    QFETCH(QString, line);
    Speak(language);
    // The change carries its own field definition, from which the option texts come, so no
    // catalogue is needed here.
    FieldChange change{"main", "stopState", before, after, {}, {}, StopState()};
    // The page's name as the window gives it; the board's title stands in.
    change.name = BoardTitle("main") + QStringLiteral(" › Action After Sampling Ends");
    // Speak must have run by now, as the board title above is already language-dependent:
    // "Mainboard" or "Hauptplatine".
    const QString text = verify ? VerifyText(change) : ChangeText(change);
    QCOMPARE(text, line);
    // The text has just matched the table, so this also keeps the raw key and a "not sent" note
    // out of the expected lines.
    QVERIFY(!text.contains("stopState") && !text.contains("not sent") &&
            !text.contains("nicht gesendet"));
}

void ValueTextsTest::differencesInPageOrder()
{
    const Catalogue catalogue = TheCatalogue();
    Configuration before;
    // Boards and keys are filled so that sorting by name cannot pass: "gas" sorts before "main"
    // and "logInterval" before "utcOffset", yet the page order expects the reverse.
    before.boards["pumpA"].settings = {{"pumpA.flowRate", 1.0}, {"pumpA.duration", "fullSample"}};
    before.boards["main"].settings = {{"utcOffset", 0.0}, {"sampleId", "A"}, {"logInterval", 1}};
    before.boards["gas"].settings = {{"scd30.compensation", "none"}};
    // The same keys are then given new values, so all six settings differ and none is added or
    // removed.
    Configuration after = before;
    after.boards["pumpA"].settings = {{"pumpA.flowRate", 2.0}, {"pumpA.duration", "partial"}};
    after.boards["main"].settings = {{"utcOffset", 1.0}, {"sampleId", "B"}, {"logInterval", 10}};
    after.boards["gas"].settings = {{"scd30.compensation", "oneHour"}};
    QStringList order;
    for (const FieldChange &change : Differences(before, after, catalogue)) {
        order.append(change.board + ' ' + change.key);
        QVERIFY(change.field && change.field->key == change.key);
    }
    // Board by board as the tabs stand, and each board as its page reads.
    QCOMPARE(order, QStringList({"main utcOffset", "main sampleId", "main logInterval",
                                 "gas scd30.compensation", "pumpA pumpA.flowRate",
                                 "pumpA pumpA.duration"}));
    // An unknown board and key after the known ones, by name.
    QCOMPARE(BoardsInPageOrder({"zeta", "sorbent", "alpha", "main"}),
             QStringList({"main", "sorbent", "alpha", "zeta"}));
    // The unknown keys are passed as "zz" before "aa" and must come back sorted, behind the two
    // known ones.
    QCOMPARE(KeysInPageOrder(FindBoard(catalogue, "main"), {"zz", "sampleId", "aa", "utcOffset"}),
             QStringList({"utcOffset", "sampleId", "aa", "zz"}));
}

// Creates a QCoreApplication without a GUI; Speak depends on that instance to find and install
// translators.
QTEST_GUILESS_MAIN(ValueTextsTest)
#include "tst_value_texts.moc"
