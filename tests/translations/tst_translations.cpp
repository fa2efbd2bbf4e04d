// The translations: the template holds every translatable text of the
// sources and the form, every language translates all of it, and a German
// desktop (LANGUAGE=de) gets a German window whose names, symbols and texts of
// the instrument stay as they are.
//   ctest -R tst_translations --output-on-failure
// names every text still to translate.
#include "app/application_setup.h"
#include "app/status_line.h"
#include "support/instrument_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// ZYB_SOURCE_DIR is a string literal that the build supplies, joined to the folder name at compile
// time. The tests therefore read the .ts files of the source tree, whatever folder they run in.
QString translationsFolder()
{
    return QStringLiteral(ZYB_SOURCE_DIR "/translations");
}

// The template has no language suffix, so the pattern "zyb_configurator_*.ts" that lists the
// languages does not match it.
QString templateFile()
{
    return translationsFolder() + QStringLiteral("/zyb_configurator.ts");
}

// One entry of a .ts file. For a plural message, `translation` holds all its forms run together,
// which is enough to see that there is text and to collect its placeholders.
struct Message
{
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of a .ts file by context and source text (and disambiguation,
// where a text has one).
QMap<QString, Message> ReadMessages(const QString &path, QString *problem)
{
    QMap<QString, Message> messages;
    QFile file(path);
    // A failure sets `problem` and success leaves it alone. Callers can therefore read two files
    // with one `problem` and check it once, after both; if both fail, the second message remains.
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = path + ": " + file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // The context is named once, ahead of all its messages, so it must outlive each message. The
    // message and its comment start anew with every message element.
    QString context;
    Message message;
    QString comment;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"message") {
                message = Message();
                // Most texts carry no disambiguation. Without this, a comment read for one message
                // would slip into the key of the next.
                comment.clear();
            } else if (xml.name() == u"source") {
                message.source = xml.readElementText();
            } else if (xml.name() == u"comment") {
                comment = xml.readElementText();
            } else if (xml.name() == u"translation") {
                // The attribute has to be fetched while the reader stands on the start element:
                // readElementText moves it on to the end element.
                const QStringView type = xml.attributes().value(QStringLiteral("type"));
                // A plural message keeps its text in child elements, one for each form. Without
                // IncludeChildElements the reader would take such a child for an error and stop.
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // Any type attribute, "unfinished" for one, marks an entry that is not in use yet.
                // An entry without the attribute still counts as unfinished when its text is
                // empty.
                message.finished = type.isEmpty() && !message.translation.isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // The message is stored at its end, when all its parts have been read. The word "None"
            // without a disambiguation gets the key "ZYB_Configurator|None|", so the same word in
            // another context is an entry of its own. A repeated key replaces the earlier entry.
            messages.insert(context + u'|' + message.source + u'|' + comment, message);
        }
    }
    // Malformed XML also ends the loop above. The messages read up to there are returned, so a
    // caller must look at `problem` before it trusts the map.
    if (xml.hasError())
        *problem = path + ": " + xml.errorString();
    return messages;
}

// A set, because a translation may change the order of placeholders or repeat one: "%1 of %2" and
// "%2 von %1" both give {%1, %2}. The count "%n" has no digit and is not collected, so plural
// forms are not compared by it.
QSet<QString> Placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Looks the text up in the window's context only. Where no installed translator knows it, Qt
// returns the source text itself.
QString translated(const char *text)
{
    return QCoreApplication::translate("ZYB_Configurator", text);
}

// What a widget of the form shows as its text.
QString ShownText(QWidget *widget)
{
    // QAbstractButton covers push buttons, check boxes and radio buttons alike. A widget of any
    // other kind gives a text with its class name, so that a failed comparison tells which case is
    // missing here.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->title();
    return QStringLiteral("(no text: %1)").arg(widget->metaObject()->className());
}

QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items.append(box->itemText(index));
    return items;
}

} // namespace

// Qt Test calls a `_data` slot first and then runs the test of the same name once for each row.
// The tests share one application: each installs the translators it needs, and cleanup() removes
// them before the next row starts.
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void templateHoldsEveryTranslatableText();
    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void germanDesktopGetsGermanFormTexts_data();
    void germanDesktopGetsGermanFormTexts();
    void germanDesktopKeepsTheFormsFixedTexts();
    void pluralsInBothLanguages_data();
    void pluralsInBothLanguages();
    void germanDesktopAsksInGerman_data();
    void germanDesktopAsksInGerman();
    void aFailureIsNeverACancel_data();
    void aFailureIsNeverACancel();
    void germanWindowShowsAndWritesTheInstrumentsOwnTexts();
};

// Runs after every row, failed or not, and finds the translators as children of the application. A
// German translator left behind could answer for texts that the English file does not hold, since
// that file needs only the plurals, and an English row would then see German.
void TranslationsTest::cleanup()
{
    // A deleted translator leaves the application's list of translators.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

// Has lupdate collect the texts of the sources into an empty file and looks each of them up in the
// template. The comparison goes one way: a text that only the template still has is not reported.
void TranslationsTest::templateHoldsEveryTranslatableText()
{
    // A text missing from the template is missing from every translation
    // too, and no completeness check would see it.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // A new file in a scratch folder holds just what the sources contain now, and the template in
    // the source tree stays untouched.
    const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    // The folders passed below are relative to this one. A new source folder must be added to that
    // list, or its texts go unchecked.
    lupdate.setWorkingDirectory(QStringLiteral(ZYB_SOURCE_DIR));
    lupdate.start(QStringLiteral(ZYB_LUPDATE),
                  {"app", "config", "core", "link", "pages", "provision", "sequencer", "forms",
                   "-ts", fresh, "-locations", "none", "-no-obsolete", "-silent"});
    // Also false when lupdate could not be started, so the exit code is read only from a run that
    // ended within the minute.
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QString problem;
    const QMap<QString, Message> inSources = ReadMessages(fresh, &problem);
    const QMap<QString, Message> inTemplate = ReadMessages(templateFile(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QStringList missing;
    for (auto message = inSources.begin(); message != inSources.end(); ++message)
        if (!inTemplate.contains(message.key()))
            missing.append(Quoted(message->source));
    QVERIFY2(missing.isEmpty(),
             qPrintable("the template lacks these texts; run `cmake --build build --target "
                        "update_translations`:\n  " +
                        missing.join("\n  ")));
    // Two empty maps would pass the check above, because nothing could be missing. Here they fail.
    QVERIFY(!inTemplate.isEmpty());
}

// One row for each language file in the folder, so a new language is tested without a change here.
void TranslationsTest::everyMessageIsTranslated_data()
{
    QTest::addColumn<QString>("path");
    const QStringList languages =
        QDir(translationsFolder()).entryList({QStringLiteral("zyb_configurator_*.ts")});
    // A wrong folder or pattern would give an empty list and leave nothing to test. The German
    // file has to be among those found.
    QVERIFY(languages.contains(QStringLiteral("zyb_configurator_de.ts")));
    for (const QString &file : languages)
        QTest::newRow(qPrintable(file)) << translationsFolder() + u'/' + file;
}

// Goes through the template's messages, not the language's own, so that a text the language lacks
// is noticed. Extra entries in the language file are ignored.
void TranslationsTest::everyMessageIsTranslated()
{
    QFETCH(QString, path);
    QString problem;
    const QMap<QString, Message> wanted = ReadMessages(templateFile(), &problem);
    const QMap<QString, Message> given = ReadMessages(path, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // English is the source language: its file needs only the plural forms.
    const bool pluralsOnly = path.endsWith(QStringLiteral("_en.ts"));
    QStringList untranslated;
    for (auto message = wanted.begin(); message != wanted.end(); ++message) {
        if (pluralsOnly && !message->source.contains(QStringLiteral("%n")))
            continue;
        // The key includes context and disambiguation, so a translation of the same words
        // elsewhere does not count. Each message is reported once, for the first check it fails:
        // present, then finished, then the same placeholders.
        const auto translation = given.find(message.key());
        if (translation == given.end())
            untranslated.append("not in the file: " + Quoted(message->source));
        else if (!translation->finished)
            untranslated.append("unfinished: " + Quoted(message->source));
        else if (Placeholders(translation->translation) != Placeholders(message->source))
            // The pump letter would go missing or land in the wrong place.
            untranslated.append("other placeholders: " + Quoted(message->source) + " -> " +
                                Quoted(translation->translation));
    }
    // All gaps are collected before the test fails, so one run gives the whole list for a
    // language.
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QFileInfo(path).fileName() + ", " + QString::number(untranslated.size()) +
                        " to do:\n  " + untranslated.join("\n  ")));
}

// Each row names a widget by its object name in the form and gives the text it must show on a
// German desktop.
void TranslationsTest::germanDesktopGetsGermanFormTexts_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::newRow("connection tab") << "zybConnect"
                                    << "Verbinden";
    QTest::newRow("port label") << "zybCOMPortLabel"
                                << "ZYB-Port";
    QTest::newRow("board row") << "pumpsCDIDLabel"
                               << "Pumpen C&D";
    QTest::newRow("job button") << "zybRead"
                                << "Konfiguration lesen";
    QTest::newRow("clock") << "setRTC"
                           << "Uhr stellen";
    QTest::newRow("group") << "samplingStart"
                           << "Beginn der Probenahme";
    QTest::newRow("logging box") << "mainLogVBAT"
                                 << "Akkuspannung";
    // The comparison uses the raw text. On a box a single "&" would mark a shortcut key, so the
    // ampersand is doubled here, while the label "Pumpen C&D" above has just one.
    QTest::newRow("box shared by pumps C and D") << "pumpDLogVSUPPLY"
                                                 << "Platinenversorgung (Pumpen C && D)";
    QTest::newRow("pump start") << "pumpBSpecificDateTime"
                                << "Zu festem Zeitpunkt (UTC)";
    QTest::newRow("unit") << "pumpCFlowLabel"
                          << "Probenahme-Volumenstrom [ml/min]";
    QTest::newRow("gas page") << "scd30CalButton"
                              << "Kalibrieren";
    QTest::newRow("Alphasense page") << "as2_NO2_Label"
                                     << "NO2-Algorithmus";
    // Names, symbols of the sensors' data sheets and the algorithm names of
    // the NO2 list, which the read builds from fixed texts.
    QTest::newRow("version") << "versionLabel"
                             << "V1.3R1";
    QTest::newRow("instrument") << "zybIDLabel"
                                << "ZYB";
    QTest::newRow("sensor") << "sen55"
                            << "SEN55";
    QTest::newRow("sensor position") << "as3_3"
                                     << "Alphasense #3";
    QTest::newRow("symbol") << "gasLogSCD30RH"
                            << "SCD30 RH";
    QTest::newRow("symbol and unit") << "scd30CalLabel"
                                     << "CO2 [ppm]";
    QTest::newRow("algorithm") << "alphasenseLogAS4Algorithm2"
                               << "Algorithm #2";
}

void TranslationsTest::germanDesktopGetsGermanFormTexts()
{
    QFETCH(QString, widget);
    QFETCH(QString, text);
    // Comes before the window is built, so that the translators are in place when the form's texts
    // are set. The language follows from the LANGUAGE variable that main() sets.
    SetUpApplication(*qApp);
    FakePorts ports;
    ZYB_Configurator window(ports.source());

    // An unknown object name gives null. The next line then stops the test with that name, before
    // ShownText would use the pointer.
    auto *shown = window.findChild<QWidget *>(widget);
    QVERIFY2(shown, qPrintable(widget));
    QCOMPARE(ShownText(shown), text);
}

void TranslationsTest::germanDesktopKeepsTheFormsFixedTexts()
{
    SetUpApplication(*qApp);
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ConfiguratorForm &form = ZybTestAccess::form(window);

    QCOMPARE(window.windowTitle(), QString("ZYB_Configurator"));
    // Lists are compared whole, with order and length. The words are translated while the measured
    // quantities keep their symbols.
    QCOMPARE(Items(form.sen55Mode), QStringList({"Leerlauf", "RH/T/Gas", "RH/T/Gas/PMS"}));
    QCOMPARE(Items(form.scd30Compensation),
             QStringList({"Keine", "1 Minute", "1 Stunde", "1 Tag"}));
    // Dates in the German order, the same in every edit as in the clock and
    // the installed dates, so that no page shows two orders.
    for (QDateTimeEdit *edit :
         {form.startDateTime, form.pumpAStartDateTime, form.pumpDStartDateTime})
        QCOMPARE(edit->displayFormat(), QString("dd.MM.yyyy HH:mm"));
    // The port list's "None" is a port's name for the window.
    QCOMPARE(translated("None"), QString("Keine"));
    // The line above proves that a German word for "None" is installed. This check therefore shows
    // that the list leaves the name alone, not merely that a translation is lacking.
    QCOMPARE(form.zybComList->currentText(), QString("None"));
    // The instruction pane names the buttons as they read.
    QTRY_VERIFY(form.configurationOutputBox->toPlainText().startsWith(
        "Bereit zur Verbindung mit dem ZYBv2"));
    // Needs no wait of its own: the check above has already waited for the pane's text.
    QVERIFY(form.configurationOutputBox->toPlainText().contains("Schaltfläche VERBINDEN"));
}

// The `source` column is added last, so each row ends with it. English needs rows too, because the
// source text holds only the plural: with a count of 1 it would read "1 settings differ" if no
// translation were found.
void TranslationsTest::pluralsInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    const char *source = "Verify failed: %n settings differ from what was written.";
    QTest::addColumn<QString>("source");
    QTest::newRow("English, one") << "en" << 1
                                  << "Verify failed: 1 setting differs from what was written."
                                  << source;
    QTest::newRow("English, two") << "en" << 2
                                  << "Verify failed: 2 settings differ from what was written."
                                  << source;
    QTest::newRow("German, one")
        << "de" << 1 << "Prüfung fehlgeschlagen: 1 Einstellung weicht vom Geschriebenen ab."
        << source;
    QTest::newRow("German, two")
        << "de" << 2 << "Prüfung fehlgeschlagen: 2 Einstellungen weichen vom Geschriebenen ab."
        << source;
    QTest::newRow("English kept change")
        << "en" << 1 << "1 unwritten change kept; it is offered again when this ZYBv2 is connected."
        << "%n unwritten changes kept; they are offered again when this ZYBv2 is connected.";
}

void TranslationsTest::pluralsInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, source);
    // The language comes from the row and not from the environment, so English can be tested in a
    // process whose LANGUAGE is "de".
    QVERIFY(InstallTranslators(*qApp, QLocale(language)));
    // The count both selects the form and replaces "%n": 1 gives "1 setting differs", 2 gives "2
    // settings differ". The null pointer stands for no disambiguation.
    QCOMPARE(QCoreApplication::translate("ZYB_Configurator", source.toUtf8().constData(), nullptr,
                                         count),
             text);
}

void TranslationsTest::germanDesktopAsksInGerman_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The line with the question's numbers, after the specified text.
    QTest::addColumn<QString>("numbers");
    QTest::newRow("read")
        << QByteArray("ZYBReadButtonPressed") << "Konfiguration aus dem ZYBv2 lesen."
        << "Dabei werden alle Änderungen überschrieben, die Sie im Programm "
           "vorgenommen, aber noch nicht in den ZYBv2 geschrieben haben.  Möchten "
           "Sie wirklich fortfahren?"
        << "";
    QTest::newRow("write")
        << QByteArray("ZYBWriteButtonPressed") << "Konfiguration in den ZYBv2 schreiben."
        << "Dabei wird die gesamte Konfiguration im ZYBv2 überschrieben.  Möchten "
           "Sie wirklich fortfahren?"
        << "Keine Einstellung weicht vom Gelesenen ab; jede Einstellung wird so geschrieben, wie "
           "das Fenster sie zeigt.";
    QTest::newRow("calibration")
        << QByteArray("SCD30CalButtonPressed") << "Erzwungene CO2-Kalibrierung des SCD30."
        << "Der SCD30 wird dabei in einen Kalibriermodus versetzt, in der Annahme, dass er einer "
           "bekannten CO2-Konzentration ausgesetzt ist.  Möchten Sie wirklich fortfahren?"
        << "Der SCD30 wird auf 400 ppm CO2 kalibriert.";
}

// Calls the button's slot by name on a window without a connection, answers No and compares
// everything the question showed.
void TranslationsTest::germanDesktopAsksInGerman()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, numbers);
    // Debian ships Qt's own German texts in qt6-translations-l10n, which
    // scripts/install-deps.sh installs.
    const QString qtGerman =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // The words on the Yes and No buttons come from Qt's own translation, not from the program's.
    // Checking for the file first names the missing package, where otherwise "&Ja" would just fail
    // to match.
    QVERIFY2(QFile::exists(qtGerman), qPrintable(qtGerman + " is not installed"));
    SetUpApplication(*qApp);
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    MessageBoxAnswerer boxes;
    // Queued beforehand, because the question opens and is answered while the slot below is still
    // running.
    boxes.queue(MessageBoxAnswerer::No);

    QVERIFY(QMetaObject::invokeMethod(&window, slot.constData()));

    // Exactly one question, checked first so that index 0 below exists.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, title);
    // A question with numbers has them after a blank line. The read question has none, and its
    // text must then end without the extra line breaks.
    QCOMPARE(boxes.boxes[0].text, numbers.isEmpty() ? text : text + "\n\n" + numbers);
    QCOMPARE(boxes.boxes[0].yesText, QString("&Ja"));
    QCOMPARE(boxes.boxes[0].noText, QString("&Nein"));
    // Enter pressed without reading must not start a job that overwrites settings or calibrates a
    // sensor.
    QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::No);
}

// The German word is a stem, so that it matches "abgebrochen" as well as its inflected forms. The
// test compares without regard to case.
void TranslationsTest::aFailureIsNeverACancel_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancelWord");
    QTest::newRow("English") << "en"
                             << "cancel";
    QTest::newRow("German") << "de"
                            << "abgebroch";
}

// Builds the status texts directly, without a window, for five kinds of job, each with nothing
// sent and with 3 sent. Text that blames the user for a failure would hide the failure.
void TranslationsTest::aFailureIsNeverACancel()
{
    QFETCH(QString, language);
    QFETCH(QString, cancelWord);
    QVERIFY(InstallTranslators(*qApp, QLocale(language)));
    for (const JobKind kind : {JobKind::Read, JobKind::Write, JobKind::SetClock, JobKind::ReadClock,
                               JobKind::Calibrate}) {
        for (const int sent : {0, 3}) {
            JobStatus status{JobStatus::Phase::Abandoned, kind, 2, sent, 10};
            const QString failed = StatusLine::AbandonedText(status, false);
            // An empty text would not contain the cancel word either, so it is ruled out as well.
            QVERIFY2(!failed.isEmpty() && !failed.contains(cancelWord, Qt::CaseInsensitive),
                     qPrintable(failed));
            // Only a job the user stopped says so.
            if (kind == JobKind::Read || kind == JobKind::Write) {
                const QString cancelled = StatusLine::AbandonedText(status, true);
                QVERIFY2(cancelled.contains(cancelWord, Qt::CaseInsensitive),
                         qPrintable(cancelled));
            }
        }
    }
}

// Runs a whole session in German against a simulated instrument: connect, read, change one field,
// write. Translated texts must reach the screen but not the bytes that are sent.
void TranslationsTest::germanWindowShowsAndWritesTheInstrumentsOwnTexts()
{
    SetUpApplication(*qApp);
    // Boards and feature level are set before the fixture receives the instrument, and so before
    // the window connects and reads.
    SimulatedInstrument simulated(BoardSet::fullyFitted());
    simulated.setFeatureLevel(3);
    InstrumentFixture fixture{simulated, InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    // The tabs added at connection are named as the form names their pages.
    QStringList tabs;
    for (int index = 0; index < form.configuratorTabs->count(); ++index)
        tabs.append(form.configuratorTabs->tabText(index));
    // Both names and order are compared. "Gas" and "Alphasense" read the same in both languages;
    // the main board and the pumps show that the tabs are translated.
    QCOMPARE(tabs, QStringList({"ZYB", "Hauptplatine", "Gas", "Alphasense", "Pumpe A", "Pumpe B",
                                "Pumpe C", "Pumpe D"}));
    QVERIFY(form.configurationOutputBox->toPlainText().startsWith("Mit dem ZYBv2 verbunden."));
    QVERIFY(form.configurationOutputBox->toPlainText().contains("KONFIGURATION LESEN"));
    QCOMPARE(form.as3Type->text(), QString("OX-B431"));
    // "None" stays English in this list, although the same word has the German translation "Keine"
    // elsewhere in the window.
    QCOMPARE(Items(form.as3_NO2_Algorithm),
             QStringList({"None", "Algorithm #1", "Algorithm #2", "Algorithm #3", "Algorithm #4"}));
    // Dates day first, as German reads them.
    QCOMPARE(form.scd30Calibrated->text(), QString("Am 7.3.2024 um 9:05"));
    // The value belongs to a clock, so only its shape is checked, as in "07.03.2024 09:05:00". The
    // leading zeros are required here, unlike in the calibration date above.
    QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                 .match(form.utcText->text())
                 .hasMatch(),
             qPrintable(form.utcText->text()));

    // The texts that travel as codes still do: the NO2 algorithm read comes
    // back, and so does the compensation.
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    // A new cartridge's installation date, as the write records it.
    form.pumpACartID->setText("NEU-A");
    // The standing Yes was set before this press, so the questions the write brings do not hold it
    // up.
    InstrumentFixture::press(form.zybWrite);
    // Both conditions are needed. The window could still be idle before the job gets going, and
    // the request alone could be seen while the job is still running.
    QTRY_VERIFY_WITH_TIMEOUT(
        fixture.requests("cfg_set").contains("C001") && fixture.idleAndConnected(), 10000);
    QCOMPARE(fixture.boxes.titles().value(0), QString("Konfiguration in den ZYBv2 schreiben."));
    QVERIFY2(QRegularExpression("^Am \\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d$")
                 .match(form.pumpAInstall->text())
                 .hasMatch(),
             qPrintable(form.pumpAInstall->text()));
    // The bytes are compared as hexadecimal text, two digits a byte, so each value is four bytes
    // long. A German list text that changed a code would show up here.
    QCOMPARE(fixture.lastData("cfg_set", 0x4086).toHex(), QByteArray("01010700"));
    QCOMPARE(fixture.lastData("cfg_set", 0x4036).toHex(), QByteArray("00020001"));
}

// Written out instead of using QTEST_MAIN, because LANGUAGE has to be set before the QApplication
// exists: Qt may look at the locale while it starts.
int main(int argc, char *argv[])
{
    // The language a German technician's desktop names; the window must
    // follow it with every other locale variable left as it is.
    qputenv("LANGUAGE", "de");
    QApplication application(argc, argv);
    TranslationsTest test;
    // QTEST_MAIN would include this macro itself; it tells Qt Test where the source lies. The
    // value returned below is nonzero when a test failed, which is how ctest learns of it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
