// Each board's parameters are described in several places that must agree:
// the page's write stages, the board's settings with their feature levels,
// the decoder that finds them in the write job's requests, and the bindings
// that load them back into the widgets. A parameter described in one place
// and not another fails here, at every feature level, on an instrument with
// every board and part fitted.
#include "config/configuration_fields.h"
#include "config/configuration_view.h"
#include "support/stepped_window.h"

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

QTEST_MAIN(TestBoardDescriptions)
#include "tst_board_descriptions.moc"
