// The Designer form on its own: the page order of the tab widget, the
// top-to-bottom order of the logging check boxes, which mirrors the bit order
// of the instrument's logging masks, and the years a written date may take.
#include "ui_zyb_configurator.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QMainWindow>
#include <QtTest>
#include <algorithm>

// One window and one form, built in initTestCase, serve all the data rows. A row of pageLayout
// leaves its own tab current, so each row that measures positions must select its page itself. The
// window is a plain QMainWindow: what is tested is what setupUi makes, without the code of
// ZYB_Configurator.
class tst_Form : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageLayout_data();
    void pageLayout();
    void writtenDatesKeepToTheInstrumentsYears_data();
    void writtenDatesKeepToTheInstrumentsYears();

private:
    QMainWindow window;
    Ui::ZYB_Configurator form;
};

namespace {

// Keeps the order of the suffixes, because the result is compared as the expected reading order.
QStringList Prefixed(const QString &prefix, const QStringList &suffixes)
{
    QStringList names;
    for (const QString &suffix : suffixes)
        names << prefix + suffix;
    return names;
}

// For "pumpA" the list runs from pumpALogVSUPPLY to pumpALogAtmo, 17 names.
QStringList FilterPumpBoxes(const QString &pump)
{
    return Prefixed(pump + "Log", {"VSUPPLY", "3V3", "PUMPS", "RDAC", "VBOOST", "VOMRON", "VFLOW",
                                   "IBMP581P", "IBMP581T", "XBMP581P", "XBMP581T", "FlowM", "FlowV",
                                   "PumpVol", "CartTotal", "CartSample", "Atmo"});
}

// The five rows the two sorbent pumps share come first, not in bit order.
QStringList SorbentPumpBoxes(const QString &pump)
{
    return Prefixed(pump + "Log", {"VSUPPLY", "3V3", "BMP390P", "BMP390T", "Atmo", "RDAC", "VBOOST",
                                   "VOMRON", "VFLOW", "BMP581P", "BMP581T", "FlowM", "FlowV",
                                   "PumpVol", "CartTotal", "CartSample"});
}

// A sensor group on the Alphasense page reads: Enable on the third line, then
// Raw, #1, #2 in one row and #3, #4 in the next.
QStringList AlphasenseBoxes(int sensor)
{
    // For sensor 2 the names are as2Mode_3, then alphasenseLogAS2Raw to
    // alphasenseLogAS2Algorithm4.
    const QString log = QString("alphasenseLogAS%1").arg(sensor);
    return QStringList{QString("as%1Mode_3").arg(sensor)} +
           Prefixed(log, {"Raw", "Algorithm1", "Algorithm2", "Algorithm3", "Algorithm4"});
}

// Reading order: by row, then from left to right. Two boxes count as one row only when their y is
// exactly equal, and y and x are relative to the parent, so the two widgets must be siblings.
bool ReadsBefore(const QWidget *first, const QWidget *second)
{
    if (first->y() != second->y())
        return first->y() < second->y();
    return first->x() < second->x();
}

} // namespace

void tst_Form::initTestCase()
{
    form.setupUi(&window);
    window.show();
    // The layout checks rely on isVisible(), which needs the window itself to be shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void tst_Form::pageLayout_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    QTest::newRow("connection") << 0 << "Tab_ZYB"
                                << "ZYB" << QString() << none;
    QTest::newRow("main logging") << 1 << "Tab_Main"
                                  << "Mainboard"
                                  << "mainLogging"
                                  << Prefixed("mainLog",
                                              {"VBUS", "VSUPPLY", "5V0", "3V3", "VBAT", "TBAT",
                                               "BMP581P", "BMP581T", "SEN55_PM1_0", "SEN55_PM2_5",
                                               "SEN55_PM4_0", "SEN55_PM10", "VSEN55RH", "SEN55T",
                                               "SEN55RawVOC", "SEN55RawNOx", "Accelerometer"});
    QTest::newRow("gas logging") << 2 << "Tab_Gas"
                                 << "Gas"
                                 << "gasLogging"
                                 << Prefixed("gasLog",
                                             {"5V0", "3V3", "BMP581P", "BMP581T", "SCD30CO2",
                                              "SCD30T", "SCD30RH", "SGP41RawVOC", "SGP41RawNOX",
                                              "SFA30Formald", "SFA30RH", "SFA30T", "AS1Raw",
                                              "AS2Raw", "AS3Raw", "AS4Raw"});
    // The four sensor groups share page 3, so each gets a row of its own with the same index and a
    // different group, from as1_3 to as4_3.
    for (int sensor = 1; sensor <= 4; ++sensor)
        QTest::addRow("alphasense %d", sensor)
            << 3 << "Tab_Alphasense"
            << "Alphasense" << QString("as%1_3").arg(sensor) << AlphasenseBoxes(sensor);
    QTest::newRow("pump A logging") << 4 << "Tab_PumpA"
                                    << "Pump A"
                                    << "pumpALogging" << FilterPumpBoxes("pumpA");
    QTest::newRow("pump B logging") << 5 << "Tab_PumpB"
                                    << "Pump B"
                                    << "pumpBLogging" << FilterPumpBoxes("pumpB");
    QTest::newRow("pump C logging") << 6 << "Tab_PumpC"
                                    << "Pump C"
                                    << "pumpCLogging" << SorbentPumpBoxes("pumpC");
    QTest::newRow("pump D logging") << 7 << "Tab_PumpD"
                                    << "Pump D"
                                    << "pumpDLogging" << SorbentPumpBoxes("pumpD");
    QTest::newRow("console") << 8 << "Tab_Debug"
                             << "Debug" << QString() << none;
}

void tst_Form::pageLayout()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, tabText);
    QFETCH(QString, group);
    QFETCH(QStringList, boxes);

    QTabWidget *tabs = form.configuratorTabs;
    // Checked in every row, so a tab added or removed fails even where the other indexes still
    // fit.
    QCOMPARE(tabs->count(), 9);
    // widget() returns null for an index out of range, and the next line would dereference it.
    QVERIFY(tabs->widget(index));
    QCOMPARE(tabs->widget(index)->objectName(), page);
    QCOMPARE(tabs->tabText(index), tabText);
    // The connection and console rows name no group: page name and tab text are all they check.
    if (group.isEmpty())
        return;

    // Layouts place the widgets of a page only once the page is shown.
    tabs->setCurrentIndex(index);
    // Searched below the page, not the window, so a group moved to another tab is not found.
    auto *box = tabs->widget(index)->findChild<QGroupBox *>(group);
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    // Carries out a pending layout now, so that the positions read below are final.
    box->layout()->activate();

    // Check boxes nested deeper, in a group inside this one, are left out of the order.
    QList<QCheckBox *> shown =
        box->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(shown.begin(), shown.end(), ReadsBefore);
    QStringList order;
    for (const QCheckBox *checkBox : shown)
        order << checkBox->objectName();
    // The whole lists are compared, so a missing or additional box fails as well as one out of
    // place.
    QCOMPARE(order, boxes);
}

void tst_Form::writtenDatesKeepToTheInstrumentsYears_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : {"startDateTime", "pumpAStartDateTime", "pumpBStartDateTime",
                             "pumpCStartDateTime", "pumpDStartDateTime"})
        QTest::newRow(edit) << edit;
}

void tst_Form::writtenDatesKeepToTheInstrumentsYears()
{
    // A written date carries its year modulo 100. The form states the limits
    // as calendar fields, which the generated code reads as local time; the
    // window restates them in the edit's UTC.
    QFETCH(QString, edit);
    const auto *dateTime = window.findChild<QDateTimeEdit *>(edit);
    QVERIFY(dateTime);
    QCOMPARE(dateTime->timeSpec(), Qt::UTC);
    // Back in local time the limits show the calendar fields of the form again. In a zone 5:30
    // ahead of UTC, for example, the edit holds the minimum as 1999-12-31 18:30 UTC, and only the
    // conversion gives 2000-01-01 00:00.
    const QDateTime minimum = dateTime->minimumDateTime().toLocalTime();
    const QDateTime maximum = dateTime->maximumDateTime().toLocalTime();
    QCOMPARE(minimum.date(), QDate(2000, 1, 1));
    QCOMPARE(minimum.time(), QTime(0, 0));
    QCOMPARE(maximum.date(), QDate(2099, 12, 31));
    // The maximum includes the last second, so 23:59 of the last day can still be entered.
    QCOMPARE(maximum.time(), QTime(23, 59, 59));
}

QTEST_MAIN(tst_Form)
#include "tst_form.moc"
