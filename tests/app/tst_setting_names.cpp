// Settings named as their pages name them: by tab, groups and label, at the
// instrument's feature level, and a parameter by the settings it carries,
// on the stepped window after a read of the simulated instrument.
#include "config/configuration_files.h"
#include "support/stepped_window.h"

#include <QTest>

class SettingNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreNamedAsTheirPagesNameThem_data();
    void settingsAreNamedAsTheirPagesNameThem();
    void parametersAreNamedByTheirSettings_data();
    void parametersAreNamedByTheirSettings();
};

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
    QTest::newRow("Alphasense on the gas page at level 0") << 0 << "gas"
                                                           << "alphasense2.enabled"
                                                           << "Gas › Alphasense #2 › Enable";
    QTest::newRow("no page shows it") << 3 << "main"
                                      << "colour" << QString();
}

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
    QTest::newRow("four sensors")
        << 0x40 << 0x86
        << "Alphasense › Alphasense #1, Alphasense › Alphasense #2, Alphasense › Alphasense #3, "
           "Alphasense › Alphasense #4";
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
    QCOMPARE(view.ParameterName({uint8_t(group), uint8_t(index)}, 3), name);
}

QTEST_MAIN(SettingNamesTest)
#include "tst_setting_names.moc"
