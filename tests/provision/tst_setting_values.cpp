// The settings given beside the file: names resolved against the boards'
// descriptions, values read as their kind and checked, and the
// per-instrument table's rows and refusals.
#include "config/configuration_fields.h"
#include "provision/setting_values.h"

#include <QTest>

namespace {

// The main and gas boards both log a "3V3", which makes "logging.3V3"
// ambiguous.
Catalogue TestCatalogue()
{
    // Both tests resolve against the catalogue the program supplies, not one made up here, so the
    // boards, keys, ranges and choices named in the rows below have to exist there. Renaming a
    // setting or moving its limits can change what a row should expect.
    return ConfigurationCatalogue();
}

} // namespace

// Two data-driven tests. Qt Test runs each `_data` slot first, then the slot of the same name once
// per row, and QFETCH finds a column by the name and type it was added with, so both have to
// change together. In both tests an empty problem column means the input must be accepted, and any
// other text is a fragment the reported problem must contain.
class TestSettingValues : public QObject
{
    Q_OBJECT

private slots:
    void parseSetting_data();
    void parseSetting();
    void table_data();
    void table();
};

// Refused rows leave board, key and value empty because parseSetting() returns before it compares
// them.
void TestSettingValues::parseSetting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("board and key") << "main.sampleId"
                                   << "S-1"
                                   << "main"
                                   << "sampleId" << QJsonValue("S-1") << "";
    QTest::newRow("key of one board") << "sampleId"
                                      << "S-1"
                                      << "main"
                                      << "sampleId" << QJsonValue("S-1") << "";
    // The key itself has a dot, so the part before the first dot need not be a board: here the
    // whole name is the key, and it belongs to the sorbent board.
    QTest::newRow("pump key on its board") << "pumpC.cartridgeId"
                                           << "C-7"
                                           << "sorbent"
                                           << "pumpC.cartridgeId" << QJsonValue("C-7") << "";
    // The expected value is a JSON number. A parser that handed back the string "2.5" would fail,
    // as QJsonValue compares type as well as content.
    QTest::newRow("decimal") << "utcOffset"
                             << "2.5"
                             << "main"
                             << "utcOffset" << QJsonValue(2.5) << "";
    // Naming the board settles what "logging.3V3" alone leaves open, and only the board is taken
    // off: the key keeps its own dot.
    QTest::newRow("flag") << "main.logging.3V3"
                          << "yes"
                          << "main"
                          << "logging.3V3" << QJsonValue(true) << "";
    // An ambiguous name is refused, not given to whichever board is found first.
    QTest::newRow("two boards have it") << "logging.3V3"
                                        << "true"
                                        << ""
                                        << "" << QJsonValue() << "more than one board";
    QTest::newRow("unknown") << "sampleIdd"
                             << "x"
                             << ""
                             << "" << QJsonValue() << "no such setting";
    // A board named is the board meant, even where another has the key.
    QTest::newRow("key of another board") << "gas.sampleId"
                                          << "x"
                                          << ""
                                          << "" << QJsonValue() << "no such setting";
    // The name was given without a board, yet the problem must show it resolved, as
    // main.utcOffset, together with the refused value.
    QTest::newRow("out of range") << "utcOffset"
                                  << "999"
                                  << ""
                                  << "" << QJsonValue() << "main.utcOffset = 999";
    QTest::newRow("not a number") << "sampleDuration.days"
                                  << "two"
                                  << ""
                                  << "" << QJsonValue() << "not a value";
    QTest::newRow("decimal comma") << "utcOffset"
                                   << "1,5"
                                   << ""
                                   << "" << QJsonValue()
                                   << "a decimal comma; write the number "
                                      "with a point (1.5)";
    QTest::newRow("not a flag") << "main.logging.3V3"
                                << "maybe"
                                << ""
                                << "" << QJsonValue() << "not a value";
    // The instrument keeps 32 bytes of sample ID.
    QTest::newRow("text too long") << "sampleId" << QString(33, 'X') << ""
                                   << "" << QJsonValue() << "main.sampleId";
    QTest::newRow("not a choice") << "sampleStart"
                                  << "sometimes"
                                  << ""
                                  << "" << QJsonValue() << "main.sampleStart";
}

void TestSettingValues::parseSetting()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, board);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, problem);
    QString told;
    const std::optional<SettingValue> parsed = ParseSetting(name, text, TestCatalogue(), &told);
    if (!problem.isEmpty()) {
        QVERIFY(!parsed);
        QVERIFY2(told.contains(problem), qPrintable(told));
        return;
    }
    // Ends the test when nothing was parsed, so the dereferences below only run on a value.
    QVERIFY2(parsed, qPrintable(told));
    QCOMPARE(parsed->board, board);
    QCOMPARE(parsed->key, key);
    QCOMPARE(parsed->value, value);
    // Derived from the key instead of a column of its own: true for the pumpC.cartridgeId row,
    // false for the other accepted rows.
    QCOMPARE(parsed->identifiesCartridge, key.endsWith("cartridgeId"));
}

// The rows pin two kinds of refusal. A fault in the quoting, headings, cell count or encoding
// leaves no rows at all, while a bad value in a cell is reported and its instrument stays listed.
// Columns count from 1 and point at the start of the cell, or at the offending character within
// it.
void TestSettingValues::table_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<QString>("firstSampleId");
    QTest::addColumn<QString>("problem");
    // The cell "A,""B""" reads as A,"B". The empty cells, logInterval for M1-1 and sampleId for
    // M1-2, must raise no problem.
    QTest::newRow("quoted comma, CRLF, empty cell")
        << QByteArray("identifier,sampleId,logInterval\r\nM1-1,\"A,\"\"B\"\"\",\r\nM1-2,,60\r\n")
        << QStringList{"M1-1", "M1-2"} << "A,\"B\""
        << "";
    // Also covers the capital I: the identifier heading is matched whatever its case.
    QTest::newRow("no last newline")
        << QByteArray("Identifier,sampleId\nM1-1,X") << QStringList{"M1-1"} << "X"
        << "";
    QTest::newRow("no identifier heading") << QByteArray("sampleId\nX\n") << QStringList() << ""
                                           << "line 1";
    // Left in place, the mark would become part of the first heading, which would then not read as
    // identifier. The \xBF escape ends where it does because "i" is no hex digit; a heading
    // starting with a to f would be drawn into it.
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBFidentifier,sampleId\nM1-1,X\n") << QStringList{"M1-1"} << "X"
        << "";
    // A doubled quote is one quote and leaves the cell open.
    QTest::newRow("doubled quote inside")
        << QByteArray("identifier,sampleId\nM1-1,\"a\"\"b\"\nM1-2,Y\n")
        << QStringList{"M1-1", "M1-2"} << "a\"b"
        << "";
    // Lines are counted as an editor shows them, past a cell of two lines.
    QTest::newRow("unclosed quote after a cell of two lines")
        << QByteArray("identifier,sampleId\nM1-1,\"two\nlines \"\"q\"\"\"\nM1-2,\"B\nM1-3,C\n")
        << QStringList() << ""
        << "line 4, column 6: the quote that opens this cell is never closed";
    // "M1-1," takes columns 1 to 5 and "ab" 6 and 7, which puts the quote at 8. The sound M1-2 row
    // is not kept either.
    QTest::newRow("quote inside an unquoted cell")
        << QByteArray("identifier,sampleId\nM1-1,ab\"c\nM1-2,Y\n") << QStringList() << ""
        << "line 2, column 8: a quote inside a cell";
    QTest::newRow("text after the closing quote")
        << QByteArray("identifier,sampleId\nM1-1,\"ab\"c\n") << QStringList() << ""
        << "line 2, column 10: text after the closing quote";
    // The first row stands, with its X, and the second is the one reported.
    QTest::newRow("twice") << QByteArray("identifier,sampleId\nM1-1,X\nM1-1,Y\n")
                           << QStringList{"M1-1"} << "X"
                           << "line 3, column 1: M1-1 is in the table twice (also line 2)";
    QTest::newRow("identifier with spaces")
        << QByteArray("identifier,sampleId\nM1-1 ,X\n") << QStringList() << ""
        << "line 2, column 1: the identifier \"M1-1 \" has spaces around it";
    // Quoting does not excuse the spaces. The empty firstSampleId here means the value is not
    // checked, not that it is known to be empty.
    QTest::newRow("text of spaces")
        << QByteArray("identifier,sampleId\nM1-1,\" \"\n") << QStringList{"M1-1"} << ""
        << "line 2, column 6: \" \" has spaces around it";
    QTest::newRow("text with a leading space")
        << QByteArray("identifier,logInterval,sampleId\nM1-1,60, S-1\n") << QStringList{"M1-1"}
        << ""
        << "line 2, column 9: \" S-1\" has spaces around it";
    // A heading is checked even when no row fills it. "identifier," takes 11 columns and
    // "sampleId," 9 more, so noSuch starts at 21.
    QTest::newRow("unknown heading, cells empty")
        << QByteArray("identifier,sampleId,noSuch\nM1-1,X,\n") << QStringList() << ""
        << "line 1, column 21: noSuch: no such setting";
    QTest::newRow("empty heading")
        << QByteArray("identifier,,sampleId\nM1-1,,X\n") << QStringList() << ""
        << "line 1, column 12: a column without a heading";
    QTest::newRow("heading with spaces")
        << QByteArray("identifier, sampleId\nM1-1,X\n") << QStringList() << ""
        << "line 1, column 12: the heading \" sampleId\" has spaces around it";
    QTest::newRow("duplicate heading")
        << QByteArray("identifier,sampleId,sampleId\nM1-1,X,Y\n") << QStringList() << ""
        << "line 1, column 21: the heading sampleId is in the table twice (also column 12)";
    // The two headings differ as text, so the repeat only shows once both are resolved to board
    // and key.
    QTest::newRow("one setting under two names")
        << QByteArray("identifier,sampleId,main.sampleId\nM1-1,X,\n") << QStringList() << ""
        << "line 1, column 21: main.sampleId names main.sampleId again, as column 12 does";
    QTest::newRow("bad value") << QByteArray("identifier,utcOffset\nM1-1,400\n")
                               << QStringList{"M1-1"} << ""
                               << "line 2, column 6: main.utcOffset";
    // The quotes keep 1,5 in one cell; without them the row would have three cells and fail on the
    // count instead.
    QTest::newRow("decimal comma")
        << QByteArray("identifier,utcOffset\nM1-1,\"1,5\"\n") << QStringList{"M1-1"} << ""
        << "line 2, column 6: main.utcOffset = 1,5: a decimal comma";
    QTest::newRow("more cells than headings")
        << QByteArray("identifier,sampleId\nM1-1,X,Y\n") << QStringList() << ""
        << "line 2: 3 cells, the heading names 2";
    QTest::newRow("fewer cells than headings")
        << QByteArray("identifier,sampleId,logInterval\nM1-1,X\n") << QStringList() << ""
        << "line 2: 2 cells, the heading names 3";
    // The byte FF occurs nowhere in valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("identifier,sampleId\nM1-1,\xFF\n") << QStringList()
                               << ""
                               << "not UTF-8";
}

void TestSettingValues::table()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, identifiers);
    QFETCH(QString, firstSampleId);
    QFETCH(QString, problem);
    const InstrumentTable table = ReadInstrumentTable(csv, TestCatalogue());
    // Compared for refused tables too, which pins the rows that survive a problem.
    QCOMPARE(table.rows.keys(), identifiers);
    // A table can report several problems, so they are joined and the expected one may be anywhere
    // among them.
    if (problem.isEmpty())
        QCOMPARE(table.problems, QStringList());
    else
        QVERIFY2(table.problems.join('\n').contains(problem),
                 qPrintable(table.problems.join('\n')));
    // Also guards first(), which needs at least one row: the data only gives a sample ID where it
    // expects an identifier, and the comparison above has already ended the test if the rows
    // differ.
    if (!firstSampleId.isEmpty()) {
        // Laid over an empty configuration, so the sample ID found can only have come from the
        // table's row.
        const Configuration laid = WithValues(Configuration(), table.rows.first());
        QCOMPARE(laid.boards.value("main").settings.value("sampleId").toString(), firstSampleId);
    }
}

// Creates no application object, so nothing tested here may depend on one or on an event loop.
QTEST_APPLESS_MAIN(TestSettingValues)
#include "tst_setting_values.moc"
