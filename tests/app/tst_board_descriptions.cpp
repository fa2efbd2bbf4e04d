// Each board's parameters are described in several places that must agree:
// the page's write stages, the board's settings with their feature levels,
// the decoder that finds them in the write job's requests, and the bindings
// that load them back into the widgets. A parameter described in one place
// and not another fails here, at every feature level, on an instrument with
// every board and part fitted.
#include "config/configuration_fields.h"
#include "config/configuration_view.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

QString IdOf(const ParamFrame &frame)
{
    return QStringLiteral("%1%2")
        .arg(frame.bytes[0], 2, 16, QLatin1Char('0'))
        .arg(frame.bytes[1], 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool AtLevel(const FieldDefinition &field, int level)
{
    return level >= field.fromLevel && level <= field.toLevel;
}

// Settings that count only under one option of another: the sample's start
// time, and a pump's delay, start time and partial duration.
bool CountsUnderAnOption(const QString &key)
{
    static const QRegularExpression optional(QStringLiteral(
        "^(sampleStartTime|pump[A-D]\\.(startDelay\\..*|startTime|partialDuration\\..*))$"));
    return optional.match(key).hasMatch();
}

} // namespace

class TestBoardDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void describedOnceEverywhere_data();
    void describedOnceEverywhere();
    void factsAreWhatThePagesShow_data();
    void factsAreWhatThePagesShow();
};

void TestBoardDescriptions::describedOnceEverywhere_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 3; ++level)
        QTest::addRow("level %d", level) << level;
}

void TestBoardDescriptions::describedOnceEverywhere()
{
    QFETCH(int, level);
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(quint16(level));
    QVERIFY(stepped.connectAndRead());
    const ConfigurationView &view = ZybTestAccess::configurationFiles(*stepped.window).View();
    const Catalogue &catalogue = view.FieldCatalogue();

    // Every set the write job sends carries settings of its board's
    // description at this level.
    const QList<ParamFrame> sets = view.Shown(level).WriteFrames();
    QVERIFY(!sets.isEmpty());
    for (const ParamFrame &set : sets) {
        const Configuration decoded = DecodeSets({set}, level);
        int settings = 0;
        for (auto board = decoded.boards.begin(); board != decoded.boards.end(); ++board) {
            const BoardDefinition *definition = FindBoard(catalogue, board.key());
            QVERIFY2(definition, qPrintable(IdOf(set) + QStringLiteral(": ") + board.key()));
            for (const QString &key : board->settings.keys()) {
                const FieldDefinition *field = definition->Find(key);
                QVERIFY2(field && AtLevel(*field, level),
                         qPrintable(IdOf(set) + QStringLiteral(": ") + key));
                ++settings;
            }
        }
        QVERIFY2(settings > 0, qPrintable(IdOf(set) + QStringLiteral(" is described nowhere")));
    }

    // Every setting described at this level is sent, save the cartridge IDs,
    // which go only when they change, and those another setting's option
    // leaves out.
    const Configuration sent = DecodeSets(sets, level);
    for (const BoardDefinition &definition : catalogue) {
        const FieldValues settings = sent.boards.value(definition.board).settings;
        for (const FieldDefinition &field : definition.fields) {
            if (!AtLevel(field, level) || field.identifiesCartridge ||
                CountsUnderAnOption(field.key))
                continue;
            QVERIFY2(settings.contains(field.key),
                     qPrintable(definition.board + QLatin1Char(' ') + field.key +
                                QStringLiteral(" is described but not sent")));
        }
    }

    // Every setting described at this level is bound to a widget of its
    // page, and a file of what the window captures passes nothing over.
    for (const BoardDefinition &definition : catalogue) {
        for (const FieldDefinition &field : definition.fields) {
            if (AtLevel(field, level))
                QVERIFY2(!view.SettingName(definition.board, field.key, level).isEmpty(),
                         qPrintable(definition.board + QLatin1Char(' ') + field.key +
                                    QStringLiteral(" has no widget")));
        }
    }
    const ConfigurationView::LoadPlan plan = view.PlanLoad(view.Capture(level), level);
    QVERIFY2(plan.passedOver.isEmpty(), qPrintable(plan.PassedOverLines().join(QLatin1Char('\n'))));
}

void TestBoardDescriptions::factsAreWhatThePagesShow_data()
{
    QTest::addColumn<SimulatedInstrument>("instrument");
    for (int level : {0, 1, 3}) {
        SimulatedInstrument full(BoardSet::fullyFitted());
        full.setFeatureLevel(quint16(level));
        QTest::addRow("fully fitted, level %d", level) << full;
    }
    // Odd stores: stamps of no valid date, sensor types past the list,
    // parts missing.
    for (quint32 seed : {9003u, 9021u, 15002u, 30064u, 40004u, 6003u}) {
        StoreGenerator generator(seed, true);
        QTest::addRow("random store %u", seed)
            << instrumentFor(generator.configuration(generator.structure()));
    }
}

void TestBoardDescriptions::factsAreWhatThePagesShow()
{
    QFETCH(SimulatedInstrument, instrument);
    SteppedWindow stepped;
    *stepped.instrument = instrument;
    QVERIFY(stepped.connectAndRead());
    const int level = ZybTestAccess::featureLevel(*stepped.window);
    const ConfiguratorForm &form = stepped.form();
    const Configuration saved =
        ZybTestAccess::configurationFiles(*stepped.window).View().Capture(level);

    // Each fact beside the widget its page shows it in: a group for whether
    // a part is fitted, a box for a text, a stamp's text as the page's
    // English shows it.
    QMap<QString, QWidget *> shownIn;
    auto box = [&](QWidget *page, const QString &name) {
        return static_cast<QWidget *>(page->findChild<QLineEdit *>(name));
    };
    shownIn[QStringLiteral("main sen55.fitted")] = form.sen55;
    shownIn[QStringLiteral("main sen55.serialNumber")] = form.sen55ID;
    shownIn[QStringLiteral("main sen55.runTime")] = form.sen55Run;
    shownIn[QStringLiteral("main sen55.fanTime")] = form.sen55Fan;
    for (const char *sensor : {"sgp41", "scd30", "sfa30"}) {
        const QString name = QLatin1String(sensor);
        shownIn[QStringLiteral("gas ") + name + QStringLiteral(".fitted")] =
            form.Tab_Gas->findChild<QGroupBox *>(name);
        shownIn[QStringLiteral("gas ") + name + QStringLiteral(".serialNumber")] =
            box(form.Tab_Gas, name + QStringLiteral("ID"));
        if (QWidget *run = box(form.Tab_Gas, name + QStringLiteral("Run")))
            shownIn[QStringLiteral("gas ") + name + QStringLiteral(".runTime")] = run;
    }
    shownIn[QStringLiteral("gas scd30.calibrated")] = form.scd30Calibrated;
    for (int number = 1; number <= 4; ++number) {
        const QString suffix = level == 0 ? QString() : QStringLiteral("_3");
        QWidget *page = level == 0 ? form.Tab_Gas : form.Tab_Alphasense;
        const QString key = QStringLiteral("gas alphasense%1.").arg(number);
        shownIn[key + QStringLiteral("fitted")] =
            page->findChild<QGroupBox *>(QStringLiteral("as%1").arg(number) + suffix);
        shownIn[key + QStringLiteral("serialNumber")] =
            box(page, QStringLiteral("as%1ID").arg(number) + suffix);
        shownIn[key + QStringLiteral("runTime")] =
            box(page, QStringLiteral("as%1Run").arg(number) + suffix);
        if (level != 0)
            shownIn[key + QStringLiteral("type")] =
                box(page, QStringLiteral("as%1Type").arg(number));
    }
    for (PumpPage *pump : ZybTestAccess::pumpPages(*stepped.window)) {
        const QString name = QStringLiteral("pump%1").arg(pump->Table().letter);
        const QString key = PumpBoardOf(pump->Table().letter) + QLatin1Char(' ') + name;
        shownIn[key + QStringLiteral(".fitted")] =
            pump->Page()->findChild<QDoubleSpinBox *>(name + QStringLiteral("FlowRate"));
        shownIn[key + QStringLiteral(".flowMaximum")] = shownIn[key + QStringLiteral(".fitted")];
        shownIn[key + QStringLiteral(".installed")] = box(pump->Page(), name + "Install");
        shownIn[key + QStringLiteral(".runTime")] = box(pump->Page(), name + "Run");
        shownIn[key + QStringLiteral(".volume")] = box(pump->Page(), name + "Volume");
    }

    QStringList differing;
    QStringList stated;
    for (auto board = saved.boards.begin(); board != saved.boards.end(); ++board) {
        for (auto fact = board->facts.begin(); fact != board->facts.end(); ++fact) {
            const QString key = board.key() + QLatin1Char(' ') + fact.key();
            stated.append(key);
            QWidget *widget = shownIn.value(key);
            QVERIFY2(widget, qPrintable(key + QStringLiteral(": no page shows it")));
            const QJsonValue value = fact.value().toObject().value(QStringLiteral("value"));
            QJsonValue shown;
            if (key.endsWith(QStringLiteral(".fitted")))
                shown = widget->isEnabled();
            else if (key.endsWith(QStringLiteral(".flowMaximum")))
                shown = static_cast<QDoubleSpinBox *>(widget)->maximum();
            else if (key.endsWith(QStringLiteral(".installed")) ||
                     key.endsWith(QStringLiteral(".calibrated")))
                shown = Fields::StampFact(static_cast<QLineEdit *>(widget)->text())
                            .toObject()
                            .value(QStringLiteral("value"));
            else
                shown = static_cast<QLineEdit *>(widget)->text();
            if (shown != value)
                differing.append(
                    QStringLiteral("%1: the page shows %2, the file says %3")
                        .arg(key, shown.toVariant().toString(), value.toVariant().toString()));
        }
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    // A part's facts beyond whether it is fitted are stated where it is:
    // every fitted part's widgets are named.
    for (auto key = shownIn.begin(); key != shownIn.end(); ++key) {
        const QString fittedKey =
            key.key().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".fitted");
        const QString board = key.key().section(QLatin1Char(' '), 0, 0);
        if (!saved.boards.contains(board) || !key.value() || !shownIn.value(fittedKey) ||
            !shownIn.value(fittedKey)->isEnabled())
            continue;
        QVERIFY2(stated.contains(key.key()), qPrintable(key.key() + QStringLiteral(": not saved")));
    }
}

QTEST_MAIN(TestBoardDescriptions)
#include "tst_board_descriptions.moc"
