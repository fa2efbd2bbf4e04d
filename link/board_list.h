// The instrument's answer to "show_boards_cal": which boards are fitted.
// Pure: text in, boards out.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

enum BoardKind : uint32_t
{
    BoardMain = 1,
    BoardGas = 2,
    BoardPumpA = 3,
    BoardPumpB = 4,
    BoardPumpsCD = 5,
    BoardAlphasense = 6,
};

struct FoundBoard
{
    BoardKind kind;
    QString identifier;
};

constexpr int boardListFieldCount = 21;

// The boards named in a list of exactly 21 fields, in the order in which the
// tool offers their pages. A slot counts only with its own type number and
// its exact name.
QList<FoundBoard> BoardsInList(const QStringList &fields);
