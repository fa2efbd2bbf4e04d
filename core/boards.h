// The boards a ZYBv2 can carry, in the order the jobs walk them, and each
// board's name in configuration files.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <array>

enum class Board
{
    Main,
    Gas,
    PumpA,
    PumpB,
    Sorbent // pumps C and D
};

inline constexpr std::array<Board, 5> boardOrder = {Board::Main, Board::Gas, Board::PumpA,
                                                    Board::PumpB, Board::Sorbent};

inline QString BoardKey(Board board)
{
    switch (board) {
    case Board::Main:
        return QStringLiteral("main");
    case Board::Gas:
        return QStringLiteral("gas");
    case Board::PumpA:
        return QStringLiteral("pumpA");
    case Board::PumpB:
        return QStringLiteral("pumpB");
    case Board::Sorbent:
        break;
    }
    return QStringLiteral("sorbent");
}

// The board names in the order of the pages.
inline QStringList BoardOrder()
{
    QStringList order;
    for (Board board : boardOrder)
        order.append(BoardKey(board));
    return order;
}
