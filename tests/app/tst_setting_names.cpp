// Settings named as their pages name them: by tab, groups and label, at the
// instrument's feature level, and a parameter by the settings it carries,
// on the stepped window after a read of the simulated instrument; and the
// boards' descriptions naming every setting as the pages do.
#include "app/application_setup.h"
#include "config/configuration_files.h"
#include "core/board_descriptions.h"
#include "support/stepped_window.h"

#include <QTest>
#include <QTranslator>

// Checks setting names from two independent sources against each other and against fixed texts.
// The window's ConfigurationView names a setting from its page, while PageName and SettingPageName
// name it from the board descriptions. One test walks all descriptions in use and requires both to
// agree; the other two pin the exact wording for single settings and for whole parameters. Each
// row prepares the simulated instrument before connecting, because the window learns level and
// fitted parts from the read.
class SettingNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void descriptionsNameEverySettingAsItsPage_data();
    void descriptionsNameEverySettingAsItsPage();
    void settingsAreNamedAsTheirPagesNameThem_data();
    void settingsAreNamedAsTheirPagesNameThem();
    void parametersAreNamedByTheirSettings_data();
    void parametersAreNamedByTheirSettings();
};

// Qt Test calls this after every row, failed ones included. Deleting a QTranslator also takes it
// out of the application; without this, the German rows would leave their translation in place for
// the tests that follow, which compare English names.
void SettingNamesTest::cleanup()
{
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

// Eight rows: the four levels with everything fitted, then levels 3 and 0 again with parts missing
// and again in German.
void SettingNamesTest::descriptionsNameEverySettingAsItsPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("partsMissing");
    QTest::addColumn<QString>("language");
    for (int level = 0; level <= 3; ++level)
        QTest::addRow("level %d", level) << level << false << QString();
    // Boxes of parts not fitted are disabled and some hidden; the names stay.
    QTest::newRow("level 3, parts missing") << 3 << true << QString();
    // Level 0 is repeated beside level 3 because the pages are laid out differently: the
    // Alphasense sensors are on the Gas page at level 0 and on a page of their own at level 3.
    QTest::newRow("level 0, parts missing") << 0 << true << QString();
    // The description's texts are the form's own: the form's translation
    // names them in German too.
    QTest::newRow("level 3, German") << 3 << false << "de";
    QTest::newRow("level 0, German") << 0 << false << "de";
}

// Goes through every field of every description in use, skips those the level does not carry, and
// compares the page's name with the description's.
void SettingNamesTest::descriptionsNameEverySettingAsItsPage()
{
    QFETCH(int, level);
    QFETCH(bool, partsMissing);
    QFETCH(QString, language);
    // Has to come before the window is built, so that the form's texts are already made in the
    // row's language.
    if (!language.isEmpty())
        QVERIFY(InstallTranslators(*qApp, QLocale(language)));
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(level);
    if (partsMissing) {
        stepped.instrument->setSen55Fitted(false);
        stepped.instrument->setGasSensorFitted(SimulatedInstrument::Sgp41, false);
        stepped.instrument->setGasSensorFitted(SimulatedInstrument::alphasenseSensor(2), false);
        stepped.instrument->setPumpFitted('C', false);
        stepped.instrument->setPumpFitted('B', false);
    }
    QVERIFY(stepped.connectAndRead());
    const ConfigurationView &view = ZybTestAccess::configurationFiles(*stepped.window).View();
    // Mismatches are gathered instead of failing at the first, so that one run lists every setting
    // whose names differ.
    QStringList differing;
    int named = 0;
    for (const BoardFields &description : view.DescriptionsInUse()) {
        const QString board = description.settings.board;
        for (const FieldDefinition &field : description.settings.fields) {
            // Only the settings this level carries: the others have no page.
            const std::optional<FieldDefinition> atLevel = description.Setting(field.key, level);
            if (!atLevel)
                continue;
            // An empty name counts as a mismatch too: a setting carried at this level must be
            // found on some page.
            const QString byPage = view.SettingName(board, field.key, level);
            const QString described = PageName(*atLevel);
            if (byPage.isEmpty() || described != byPage)
                differing.append(
                    QStringLiteral("%1 %2: the page says \"%3\", the description \"%4\"")
                        .arg(board, field.key, byPage, described));
            // The lookup by board and key has to arrive at the same name as the field already
            // resolved for the level. Unlike the mismatches gathered above, a difference here ends
            // the row at once.
            QCOMPARE(SettingPageName(board, field.key, level), described);
            ++named;
        }
    }
    // Guards against an empty pass: with no descriptions, or with every field skipped, there would
    // be no mismatch to report either.
    QVERIFY(named > 0);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
}

// One row for each way a name is put together. The parts run from the tab through the groups to
// the label, as in tab Mainboard, group Sampling Duration, label Days.
void SettingNamesTest::settingsAreNamedAsTheirPagesNameThem_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("label beside the box") << 3 << "main"
                                          << "sampleId"
                                          << "Mainboard › Sample ID";
    QTest::newRow("label of a grid row") << 3 << "main"
                                         << "sampleDuration.days"
                                         << "Mainboard › Sampling Duration › Days";
    QTest::newRow("options named by their group") << 3 << "pumpB"
                                                  << "pumpB.start"
                                                  << "Pump B › Start Pumping";
    QTest::newRow("a box's own text, without its mnemonic")
        << 3 << "sorbent"
        << "logging.Atmo"
        << "Pump C › Logging › Atmospheric Density Ratio (Pumps C & D)";
    QTest::newRow("Alphasense on its own page") << 3 << "gas"
                                                << "alphasense2.enabled"
                                                << "Alphasense › Alphasense #2 › Enable";
    // The same key as in the row before, with only the level changed: the first part of the name
    // must follow the page the setting is on.
    QTest::newRow("Alphasense on the gas page at level 0") << 0 << "gas"
                                                           << "alphasense2.enabled"
                                                           << "Gas › Alphasense #2 › Enable";
    // A key without a page yields an empty name, not the key itself or the part of the path that
    // is known.
    QTest::newRow("no page shows it") << 3 << "main"
                                      << "colour" << QString();
}

// The level is set on the instrument and passed to SettingName as well; the two must match, or the
// name would be asked for a layout the window does not show.
void SettingNamesTest::settingsAreNamedAsTheirPagesNameThem()
{
    QFETCH(int, level);
    QFETCH(QString, board);
    QFETCH(QString, key);
    QFETCH(QString, name);
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(level);
    QVERIFY(stepped.connectAndRead());
    const ConfigurationView &view = ZybTestAccess::configurationFiles(*stepped.window).View();
    QCOMPARE(view.SettingName(board, key, level), name);
}

// A parameter is addressed by group and index. Its name joins the names of its settings with
// commas, each shared group standing once for all the settings in it.
void SettingNamesTest::parametersAreNamedByTheirSettings_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("one setting") << 0x00 << 0x20 << "Mainboard › UTC Offset";
    // Many settings in one parameter: named by the groups they share.
    QTest::newRow("a schedule") << 0x00 << 0x40
                                << "Mainboard › Logging Interval [seconds], Mainboard › Sampling "
                                   "Duration, Mainboard › Start Sampling, Mainboard › Action "
                                   "After Sampling Ends";
    QTest::newRow("logging bits") << 0x00 << 0x00 << "Mainboard › Logging";
    // The shortening stops at each sensor's group. Going up to the tab all four share would leave
    // just "Alphasense" and no longer tell which sensors are meant.
    QTest::newRow("four sensors")
        << 0x40 << 0x86
        << "Alphasense › Alphasense #1, Alphasense › Alphasense #2, Alphasense › Alphasense #3, "
           "Alphasense › Alphasense #4";
    // It carries no setting that a page could show, so there is no name to give.
    QTest::newRow("a read-only parameter") << 0x00 << 0x10 << QString();
}

void SettingNamesTest::parametersAreNamedByTheirSettings()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, name);
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(3);
    QVERIFY(stepped.connectAndRead());
    const ConfigurationView &view = ZybTestAccess::configurationFiles(*stepped.window).View();
    // The columns are int, and brace initialisation does not accept an int variable for a narrower
    // type without a cast. The rows stay within a byte; the largest is 0x86, or 134.
    QCOMPARE(view.ParameterName({uint8_t(group), uint8_t(index)}, 3), name);
}

QTEST_MAIN(SettingNamesTest)
#include "tst_setting_names.moc"
