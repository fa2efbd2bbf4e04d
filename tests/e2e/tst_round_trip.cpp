// Round trips of whole configurations through the tool: for many seeded
// random configurations the simulated instrument is loaded, read, written
// back unchanged and read again; then another configuration's values are
// set on some pages and written. The instrument's store must come out
// exactly as expected, field by field.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

using wire::u16;
using wire::u32;
using wire::u8;

namespace {

// A stretch of a parameter's stored bytes that a write must leave exactly as
// the tool read it.
struct WrittenField
{
    quint16 id;
    int from;
    int length;
    QString name;
};

// What is fixed about an instrument, whatever its configuration: which boards
// and sensors are fitted and its feature level. Two configurations of one
// structure show the same widgets.
struct Structure
{
    BoardSet boards;
    quint16 featureLevel = 0;
    bool sen55Fitted = true;
};

struct Configuration
{
    Structure structure;
    QMap<quint16, QByteArray> values;
};

class ConfigurationGenerator
{
public:
    explicit ConfigurationGenerator(quint32 seed) : random(seed) {}

    Structure structure()
    {
        Structure made;
        made.boards = BoardSet::mainOnly();
        made.featureLevel = quint16(random.bounded(4));
        made.sen55Fitted = random.bounded(4) != 0;
        return made;
    }

    Configuration configuration(const Structure &structure)
    {
        Configuration made{structure, {}};
        if (structure.boards.isFitted(BoardSet::MainSlot))
            addMainBoard(made);
        return made;
    }

private:
    int between(int lowest, int highest)
    {
        return lowest + int(random.bounded(highest - lowest + 1));
    }
    bool chance(int percent) { return int(random.bounded(100)) < percent; }

    QByteArray packedDateTime()
    {
        const int year = between(2000, 2099);
        const int month = between(1, 12);
        const int day = between(1, QDate(year, month, 1).daysInMonth());
        return u16(quint16((month << 12) | (day << 7) | (year - 2000))) +
               u8(quint8(between(0, 23))) + u8(quint8(between(0, 59)));
    }

    // Printable Latin-1, as a user types it into a line edit.
    QByteArray text(int longest)
    {
        QByteArray made;
        const int length = between(0, longest);
        for (int i = 0; i < length; ++i)
            made.append(char(chance(90) ? between(0x20, 0x7E) : between(0xA0, 0xFF)));
        return made;
    }

    void addMainBoard(Configuration &made)
    {
        const bool sen55 = made.structure.sen55Fitted;
        quint32 mask = random.generate() & 0x1FFFF;
        if (!sen55)
            mask &= ~0xFF00u;
        made.values[0x0000] = u32(mask);
        made.values[0x0020] = u16(quint16(32768 + between(-1200, 1400)));
        made.values[0x0030] = text(31).leftJustified(32, '\0');

        const int startCode = between(0, 2);
        static const int intervals[] = {5, 15, 30, 60};
        made.values[0x0040] = u16(quint16(startCode)) +
                              (startCode == 0 ? packedDateTime() : QByteArray(4, '\0')) +
                              u16(quint16(between(0, 300))) + u8(quint8(between(0, 23))) +
                              u8(quint8(between(0, 59))) + u8(quint8(intervals[between(0, 3)])) +
                              u8(quint8(between(0, 1)));
        made.values[0x0060] = sen55 ? u16(quint16(between(1, 3))) + u32(random.generate()) +
                                          u32(random.generate()) + u32(quint32(between(0, 1000)))
                                    : QByteArray(14, '\0');
    }

    QRandomGenerator random;
};

// The fields the write job carries, for the boards of `structure`.
QList<WrittenField> writtenFields(const Structure &structure)
{
    QList<WrittenField> fields;
    if (structure.boards.isFitted(BoardSet::MainSlot)) {
        fields += {{0x0000, 0, 4, "main logging mask"},
                   {0x0020, 0, 2, "UTC offset"},
                   {0x0030, 0, 32, "sample ID"},
                   {0x0040, 0, 12, "sampling schedule"}};
        if (structure.sen55Fitted) {
            // The run and fan hours are the sensor's own counters: never written.
            fields += {{0x0060, 0, 2, "SEN55 mode"}, {0x0060, 10, 4, "SEN55 cleaning interval"}};
        }
    }
    return fields;
}

SimulatedInstrument instrumentFor(const Configuration &configuration)
{
    SimulatedInstrument instrument(configuration.structure.boards);
    instrument.setFeatureLevel(configuration.structure.featureLevel);
    instrument.setSen55Fitted(configuration.structure.sen55Fitted);
    for (auto value = configuration.values.begin(); value != configuration.values.end(); ++value)
        instrument.setParameter(value.key(), value.value());
    return instrument;
}

QMap<quint16, QByteArray> storeOf(InstrumentFixture &fixture, const QList<WrittenField> &fields)
{
    QMap<quint16, QByteArray> store;
    fixture.instrument([&](SimulatedInstrument &instrument) {
        for (const WrittenField &field : fields)
            store[field.id] = instrument.parameter(field.id);
    });
    return store;
}

// The fields whose bytes differ between two stores, named with both values.
QStringList differingFields(const QList<WrittenField> &fields,
                            const QMap<quint16, QByteArray> &expected,
                            const QMap<quint16, QByteArray> &actual)
{
    QStringList differences;
    for (const WrittenField &field : fields) {
        const QByteArray want = expected.value(field.id).mid(field.from, field.length);
        const QByteArray have = actual.value(field.id).mid(field.from, field.length);
        if (want != have)
            differences += QString("%1 (%2): %3, not %4")
                               .arg(field.name, QString::number(field.id, 16), have.toHex(' '),
                                    want.toHex(' '));
    }
    return differences;
}

// The form's own widgets of a page; the parts Qt builds inside a spin box or a
// date-time edit have no name of the form's.
QList<QWidget *> formWidgets(QWidget *page)
{
    QList<QWidget *> named;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            named.append(widget);
    }
    return named;
}

QList<QWidget *> boardPages(const ConfiguratorForm &form)
{
    return {form.Tab_Main,  form.Tab_Gas,   form.Tab_Alphasense, form.Tab_PumpA,
            form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD};
}

// The pages a user edits together because their parameters are shared: the
// gas board's with the Alphasense page, and the sorbent board's two pumps.
QList<QList<QWidget *>> pageGroups(const ConfiguratorForm &form)
{
    return {{form.Tab_Main},
            {form.Tab_Gas, form.Tab_Alphasense},
            {form.Tab_PumpA},
            {form.Tab_PumpB},
            {form.Tab_PumpC, form.Tab_PumpD}};
}

// The group of the page that shows parameter `id`.
int GroupOf(quint16 id)
{
    switch (id >> 8) {
    case 0x00:
        return 0;
    case 0x40:
        return 1;
    case 0x80:
        return (id & 0x0F) == 2 ? 2 : 3;
    default:
        return 4;
    }
}

// Every value widget of the board pages with what it shows and whether the
// user can reach it.
QMap<QString, QString> widgetsShown(const ConfiguratorForm &form)
{
    QMap<QString, QString> shown;
    for (QWidget *page : boardPages(form)) {
        for (QWidget *widget : formWidgets(page)) {
            QString value;
            if (auto *box = qobject_cast<QDoubleSpinBox *>(widget))
                value = QString::number(box->value(), 'f', box->decimals());
            else if (auto *box = qobject_cast<QSpinBox *>(widget))
                value = QString::number(box->value());
            else if (auto *edit = qobject_cast<QDateTimeEdit *>(widget))
                value = edit->dateTime().toUTC().toString(Qt::ISODate);
            else if (auto *box = qobject_cast<QComboBox *>(widget))
                value = QString("%1 %2").arg(box->currentIndex()).arg(box->currentText());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget);
                     button && button->isCheckable())
                value = button->isChecked() ? "checked" : "unchecked";
            else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                value = edit->text();
            else
                continue;
            // The running clock is no configuration.
            if (widget->objectName() == "utcText" || widget->objectName() == "localText")
                continue;
            shown[widget->objectName()] = value + (widget->isEnabled() ? "" : " (disabled)") +
                                          (widget->isVisibleTo(page) ? "" : " (hidden)");
        }
    }
    return shown;
}

QStringList differingWidgets(const QMap<QString, QString> &first,
                             const QMap<QString, QString> &second)
{
    QStringList differences;
    for (auto it = first.begin(); it != first.end(); ++it) {
        if (second.value(it.key()) != it.value())
            differences += it.key() + ": " + it.value() + " then " + second.value(it.key());
    }
    return differences;
}

// Sets what `from` shows on `page` onto the same page of `to`, as the user
// would: values of the editable widgets and the enabled state the user's
// choices leave behind.
void copyPage(QWidget *fromPage, QWidget *toPage)
{
    // Choices that preset other widgets (the SEN55 mode presets its logging
    // boxes) come first, as a user makes them before fine-tuning.
    for (QComboBox *source : fromPage->findChildren<QComboBox *>())
        toPage->findChild<QComboBox *>(source->objectName())
            ->setCurrentIndex(source->currentIndex());
    for (QWidget *source : formWidgets(fromPage)) {
        QWidget *target = toPage->findChild<QWidget *>(source->objectName());
        if (!target)
            continue;
        if (auto *box = qobject_cast<QDoubleSpinBox *>(source))
            static_cast<QDoubleSpinBox *>(target)->setValue(box->value());
        else if (auto *box = qobject_cast<QSpinBox *>(source))
            static_cast<QSpinBox *>(target)->setValue(box->value());
        else if (auto *edit = qobject_cast<QDateTimeEdit *>(source))
            static_cast<QDateTimeEdit *>(target)->setDateTime(edit->dateTime());
        else if (auto *button = qobject_cast<QAbstractButton *>(source);
                 button && button->isCheckable())
            static_cast<QAbstractButton *>(target)->setChecked(button->isChecked());
        else if (auto *edit = qobject_cast<QLineEdit *>(source); edit && edit->isEnabled())
            static_cast<QLineEdit *>(target)->setText(edit->text());
        target->setEnabled(source->isEnabled());
    }
}

// A connected window on a simulated instrument holding one configuration.
struct Session
{
    explicit Session(const Configuration &configuration)
        : configuration(configuration), fixture(instrumentFor(configuration))
    {
    }
    Configuration configuration;
    InstrumentFixture fixture;
};

using Sessions = std::vector<std::unique_ptr<Session>>;

// Starts one job in every session at once and waits for all of them.
bool runJobs(const Sessions &sessions, int entryStage)
{
    for (auto &session : sessions) {
        if (!session->fixture.idleAndConnected())
            return false;
        ZybTestAccess::startJob(*session->fixture.window, entryStage);
    }
    return QTest::qWaitFor(
        [&] {
            return std::all_of(sessions.begin(), sessions.end(),
                               [](auto &session) { return session->fixture.idleAndConnected(); });
        },
        30000);
}

// Opens and connects every session; the connection reads the configuration.
bool connectAll(const Sessions &sessions)
{
    for (auto &session : sessions) {
        if (!session->fixture.start() || !session->fixture.pressConnect())
            return false;
    }
    return QTest::qWaitFor(
        [&] {
            return std::all_of(sessions.begin(), sessions.end(),
                               [](auto &session) { return session->fixture.idleAndConnected(); });
        },
        30000);
}

// Closes every session's link at once: leaving the command line one session
// after the other would cost a second each.
void closeAll(const Sessions &sessions)
{
    for (auto &session : sessions)
        ZybTestAccess::closeLink(*session->fixture.window);
    for (auto &session : sessions)
        QTRY_VERIFY(session->fixture.disconnected());
}

constexpr int configurationCount = 24;
// Windows run side by side on the one GUI thread, each paced by its own ticker.
constexpr int sessionsAtOnce = 8;

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void unchangedWriteKeepsTheStore();
    void editedPagesReachTheStore();

private:
    int fieldsChecked = 0;
};

void RoundTripTest::unchangedWriteKeepsTheStore()
{
    int configurations = 0;
    int fields = 0;
    for (int first = 0; first < configurationCount; first += sessionsAtOnce) {
        Sessions sessions;
        for (int seed = first; seed < first + sessionsAtOnce && seed < configurationCount; ++seed) {
            ConfigurationGenerator generator{quint32(seed)};
            sessions.push_back(
                std::make_unique<Session>(generator.configuration(generator.structure())));
        }
        QVERIFY(connectAll(sessions));

        QList<QMap<quint16, QByteArray>> storesBefore;
        QList<QMap<QString, QString>> firstReads;
        for (auto &session : sessions) {
            storesBefore +=
                storeOf(session->fixture, writtenFields(session->configuration.structure));
            firstReads += widgetsShown(session->fixture.form());
        }
        QVERIFY(runJobs(sessions, 600));
        QVERIFY(runJobs(sessions, 100));
        for (size_t i = 0; i < sessions.size(); ++i) {
            InstrumentFixture &fixture = sessions[i]->fixture;
            const QList<WrittenField> written = writtenFields(sessions[i]->configuration.structure);
            const QStringList changed =
                differingFields(written, storesBefore[int(i)], storeOf(fixture, written));
            QVERIFY2(changed.isEmpty(), qPrintable(changed.join("; ")));
            const QStringList shownOtherwise =
                differingWidgets(firstReads[int(i)], widgetsShown(fixture.form()));
            QVERIFY2(shownOtherwise.isEmpty(), qPrintable(shownOtherwise.join("; ")));
            fields += written.size();
            ++configurations;
        }
        closeAll(sessions);
    }
    qInfo("%d configurations, %d written fields kept", configurations, fields);
}

void RoundTripTest::editedPagesReachTheStore()
{
    // Each instrument is paired with a second configuration of the same
    // structure, read into a window of its own; a random choice of its page
    // groups is set on the first window, which then writes.
    int configurations = 0;
    int fields = 0;
    for (int first = 0; first < configurationCount; first += sessionsAtOnce / 2) {
        Sessions edited, wanted;
        for (int seed = first; seed < first + sessionsAtOnce / 2 && seed < configurationCount;
             ++seed) {
            ConfigurationGenerator generator{quint32(1000 + seed)};
            const Structure structure = generator.structure();
            edited.push_back(std::make_unique<Session>(generator.configuration(structure)));
            wanted.push_back(std::make_unique<Session>(generator.configuration(structure)));
        }
        QVERIFY(connectAll(edited));
        QVERIFY(connectAll(wanted));

        QList<QMap<quint16, QByteArray>> expectedStores;
        QRandomGenerator choice(quint32(2000 + first));
        for (size_t i = 0; i < edited.size(); ++i) {
            InstrumentFixture &target = edited[i]->fixture;
            InstrumentFixture &source = wanted[i]->fixture;
            const QList<WrittenField> written = writtenFields(edited[i]->configuration.structure);
            const QList<QList<QWidget *>> sourceGroups = pageGroups(source.form());
            const QList<QList<QWidget *>> targetGroups = pageGroups(target.form());
            QSet<int> copied;
            for (int group = 0; group < sourceGroups.size(); ++group) {
                if (!sourceGroups[group].first()->isEnabled() || choice.bounded(3) == 0)
                    continue;
                for (int page = 0; page < sourceGroups[group].size(); ++page)
                    copyPage(sourceGroups[group][page], targetGroups[group][page]);
                copied.insert(group);
            }
            QMap<quint16, QByteArray> expected = storeOf(target, written);
            const QMap<quint16, QByteArray> wantedStore = storeOf(source, written);
            for (const WrittenField &field : written) {
                if (copied.contains(GroupOf(field.id)))
                    expected[field.id] = wantedStore.value(field.id);
            }
            expectedStores += expected;
        }
        QVERIFY(runJobs(edited, 600));
        for (size_t i = 0; i < edited.size(); ++i) {
            const QList<WrittenField> written = writtenFields(edited[i]->configuration.structure);
            const QStringList wrong = differingFields(written, expectedStores[int(i)],
                                                      storeOf(edited[i]->fixture, written));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
            fields += written.size();
            ++configurations;
        }
        closeAll(edited);
        closeAll(wanted);
    }
    qInfo("%d edited configurations, %d written fields checked", configurations, fields);
}

QTEST_MAIN(RoundTripTest)
#include "tst_round_trip.moc"
