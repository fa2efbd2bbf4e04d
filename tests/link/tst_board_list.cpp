// Which boards a board list names.
#include "link/board_list.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<uint32_t>)

class BoardListTest : public QObject
{
    Q_OBJECT

private slots:
    void boards_data();
    void boards();
};

void BoardListTest::boards_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<uint32_t>>("kinds");
    QTest::addColumn<QStringList>("identifiers");
    // Seven slots of three fields each: type number, name, identifier. Boards are expected in
    // order of kind, not of slot: Gas comes last here but second in the result.
    const QString example = "0,Main,M1,1,Sorbent,S7,2,Filter,F2,,,,0,,,,,,6,Gas,G4";
    QTest::newRow("example") << example << QList<uint32_t>{1, 2, 3, 5}
                             << QStringList{"M1", "G4", "F2", "S7"};
    // Only the misspelt board drops out; the others are still found.
    QTest::newRow("name in capitals") << QString(example).replace("Filter", "FILTER")
                                      << QList<uint32_t>{1, 2, 5} << QStringList{"M1", "G4", "S7"};
    QTest::newRow("main slot without a type number")
        << ",Main,M1,,,,,,,,,,,,,,,,,," << QList<uint32_t>{1} << QStringList{"M1"};
    // The two filters carry each other's type number, so neither is accepted.
    QTest::newRow("type number in the wrong slot")
        << "0,Main,M1,,,,4,Filter,F2,,,,2,Filter,F3,,,,,," << QList<uint32_t>{1}
        << QStringList{"M1"};
    // A filter in slot 2 is kind 3 and one in slot 4 is kind 4; X and Y name no known board.
    QTest::newRow("all fitted") << "0,Main,M,1,Sorbent,S,2,Filter,A,3,X,x,4,Filter,B,5,Y,y,6,Gas,G"
                                << QList<uint32_t>{1, 2, 3, 4, 5}
                                << QStringList{"M", "G", "A", "B", "S"};
    QTest::newRow("name with a blank")
        << "0,Main ,M1,,,,,,,,,,,,,,,,,," << QList<uint32_t>{} << QStringList{};
    // One field short of 21 and the whole list is refused, the main board included.
    QTest::newRow("20 fields") << example.left(example.lastIndexOf(',')) << QList<uint32_t>{}
                               << QStringList{};
    QTest::newRow("22 fields") << example + "," << QList<uint32_t>{} << QStringList{};
}

void BoardListTest::boards()
{
    QFETCH(QString, list);
    QFETCH(QList<uint32_t>, kinds);
    QFETCH(QStringList, identifiers);
    QList<uint32_t> foundKinds;
    QStringList foundIdentifiers;
    // split() keeps empty fields, which hold the later slots in place.
    for (const FoundBoard &board : BoardsInList(list.split(','))) {
        foundKinds.append(board.kind);
        foundIdentifiers.append(board.identifier);
    }
    QCOMPARE(foundKinds, kinds);
    QCOMPARE(foundIdentifiers, identifiers);
}

QTEST_APPLESS_MAIN(BoardListTest)
#include "tst_board_list.moc"
