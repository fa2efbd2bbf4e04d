// Round trips of whole configurations through the tool: for many seeded
// random configurations, over every board set, feature level and fitting of
// sensors and pumps, the simulated instrument is loaded, read, written
// back unchanged and read again; then another configuration's values are
// set on some pages and written. The instrument's store must come out
// exactly as expected, field by field.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"
#include "support/page_edits.h"
#include "support/store_generator.h"

#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

using wire::u16;
using wire::u8;

namespace {

QMap<quint16, QByteArray> storeOf(InstrumentFixture &fixture, const QList<WrittenField> &fields)
{
    QMap<quint16, QByteArray> store;
    fixture.instrument([&](SimulatedInstrument &instrument) {
        for (const WrittenField &field : fields)
            store[field.id] = instrument.parameter(field.id);
    });
    return store;
}

// A connected window on a simulated instrument holding one configuration.
struct Session
{
    explicit Session(const GeneratedStore &configuration)
        : configuration(configuration),
          fixture(instrumentFor(configuration), InstrumentFixture::SteppedClock)
    {
    }
    GeneratedStore configuration;
    InstrumentFixture fixture;
};

QString failureText(const Session &session, const QStringList &differences)
{
    return QString("configuration %1: %2")
        .arg(session.configuration.seed)
        .arg(differences.join("; "));
}

using Sessions = std::vector<std::unique_ptr<Session>>;

// Waits until every session has ended its job, the connection's first read
// included.
bool waitUntilIdle(const Sessions &sessions)
{
    return QTest::qWaitFor(
        [&] {
            return std::all_of(sessions.begin(), sessions.end(),
                               [](auto &session) { return session->fixture.idleAndConnected(); });
        },
        60000);
}

// Starts one job in every session at once and waits for all of them.
bool runJobs(const Sessions &sessions, int entryStage)
{
    for (auto &session : sessions) {
        if (!session->fixture.idleAndConnected())
            return false;
        ZybTestAccess::startJob(*session->fixture.window, entryStage);
    }
    return waitUntilIdle(sessions);
}

// Opens and connects every session; the connection reads the configuration.
bool startConnecting(const Sessions &sessions)
{
    return std::all_of(sessions.begin(), sessions.end(), [](auto &session) {
        return session->fixture.start() && session->fixture.pressConnect();
    });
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
constexpr int sessionsAtOnce = 12;

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void unchangedWriteKeepsTheStore();
    void editedPagesReachTheStore();
    void editedSpanBoxKeepsItsSiblings();
};

void RoundTripTest::unchangedWriteKeepsTheStore()
{
    int configurations = 0;
    int fields = 0;
    for (int first = 0; first < configurationCount; first += sessionsAtOnce) {
        Sessions sessions;
        for (int seed = first; seed < first + sessionsAtOnce && seed < configurationCount; ++seed) {
            StoreGenerator generator{quint32(seed), true};
            sessions.push_back(
                std::make_unique<Session>(generator.configuration(generator.structure())));
        }
        QVERIFY(startConnecting(sessions));
        QVERIFY(waitUntilIdle(sessions));

        QList<QMap<quint16, QByteArray>> storesBefore;
        QList<QMap<QString, QString>> firstReads;
        QRandomGenerator choice(quint32(3000 + first));
        for (auto &session : sessions) {
            storesBefore +=
                storeOf(session->fixture, writtenFields(session->configuration.structure));
            firstReads += widgetsShown(session->fixture.form());
            clickShownOptions(session->fixture.form(), choice);
        }
        QVERIFY(runJobs(sessions, 600));
        QVERIFY(runJobs(sessions, 100));
        for (size_t i = 0; i < sessions.size(); ++i) {
            InstrumentFixture &fixture = sessions[i]->fixture;
            const QList<WrittenField> written = writtenFields(sessions[i]->configuration.structure);
            const QStringList changed =
                differingFields(written, storesBefore[int(i)], storeOf(fixture, written));
            QVERIFY2(changed.isEmpty(), qPrintable(failureText(*sessions[i], changed)));
            const QStringList shownOtherwise =
                differingWidgets(firstReads[int(i)], widgetsShown(fixture.form()));
            QVERIFY2(shownOtherwise.isEmpty(),
                     qPrintable(failureText(*sessions[i], shownOtherwise)));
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
            StoreGenerator generator{quint32(1000 + seed)};
            const StoreStructure structure = generator.structure();
            edited.push_back(std::make_unique<Session>(generator.configuration(structure)));
            wanted.push_back(std::make_unique<Session>(generator.configuration(structure)));
        }
        QVERIFY(startConnecting(edited) && startConnecting(wanted));
        QVERIFY(waitUntilIdle(edited) && waitUntilIdle(wanted));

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
            QVERIFY2(wrong.isEmpty(), qPrintable(failureText(*edited[i], wrong)));
            fields += written.size();
            ++configurations;
        }
        closeAll(edited);
        closeAll(wanted);
    }
    qInfo("%d edited configurations, %d written fields checked", configurations, fields);
}

void RoundTripTest::editedSpanBoxKeepsItsSiblings()
{
    // One span box edited on a configuration that holds spans past the
    // boxes: that part takes the new value, every other byte stays as read.
    int edits = 0;
    Sessions sessions;
    for (int seed = 0; seed < sessionsAtOnce; ++seed) {
        StoreGenerator generator{quint32(4000 + seed), true};
        sessions.push_back(
            std::make_unique<Session>(generator.configuration(generator.structure())));
    }
    QVERIFY(startConnecting(sessions));
    QVERIFY(waitUntilIdle(sessions));

    QRandomGenerator choice(5000);
    QList<QMap<quint16, QByteArray>> expectedStores;
    for (auto &session : sessions) {
        const QList<WrittenField> written = writtenFields(session->configuration.structure);
        QMap<quint16, QByteArray> expected = storeOf(session->fixture, written);
        const QList<SpanPart> parts = editableSpanParts(session->fixture.form());
        if (!parts.isEmpty()) {
            const SpanPart part = parts[int(choice.bounded(int(parts.size())))];
            int value = part.box->minimum() +
                        int(choice.bounded(part.box->maximum() - part.box->minimum() + 1));
            if (value == part.box->value())
                value = value == part.box->maximum() ? part.box->minimum() : value + 1;
            part.box->setValue(value);
            const QByteArray bytes = part.width == 2 ? u16(quint16(value)) : u8(quint8(value));
            expected[part.id].replace(part.from, part.width, bytes);
            if (part.clearsDate)
                expected[part.id].replace(4, 4, QByteArray(4, '\0'));
            ++edits;
        }
        expectedStores += expected;
    }
    QVERIFY(runJobs(sessions, 600));
    for (size_t i = 0; i < sessions.size(); ++i) {
        const QList<WrittenField> written = writtenFields(sessions[i]->configuration.structure);
        const QStringList wrong = differingFields(written, expectedStores[int(i)],
                                                  storeOf(sessions[i]->fixture, written));
        QVERIFY2(wrong.isEmpty(), qPrintable(failureText(*sessions[i], wrong)));
    }
    closeAll(sessions);
    QVERIFY(edits > sessionsAtOnce / 2);
    qInfo("%d span boxes edited", edits);
}

QTEST_MAIN(RoundTripTest)
#include "tst_round_trip.moc"
