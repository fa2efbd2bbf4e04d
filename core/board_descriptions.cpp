// Every board's description together.
#include "core/board_descriptions.h"

#include "core/gas_fields.h"
#include "core/main_fields.h"
#include "core/pump_fields.h"

namespace {

QList<BoardFields> Described()
{
    QList<BoardFields> boards{MainFields(), GasFields()};
    boards.append(PumpBoardFields());
    return boards;
}

} // namespace

// The descriptions are constant: built once, and shared by every copy.
QList<BoardFields> AllBoardDescriptions()
{
    static const QList<BoardFields> boards = Described();
    return boards;
}

Catalogue FullCatalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue all;
        for (const BoardFields &board : AllBoardDescriptions())
            all.append(board.settings);
        return all;
    }();
    return catalogue;
}

QString SettingPageName(const QString &board, const QString &key, int featureLevel)
{
    for (const BoardFields &description : AllBoardDescriptions()) {
        if (description.settings.board != board)
            continue;
        // Named even on a level that lacks it, as it lies on the nearest
        // level that has it: a file's setting passed over for its level.
        const FieldDefinition *field = description.settings.Find(key);
        if (field)
            return PageName(field->atLevel ? field->atLevel(*field, featureLevel) : *field);
        // A span is named by the group its parts' boxes share.
        for (const FieldDefinition &part : description.settings.fields) {
            if (part.span == key && !part.pageName.isEmpty()) {
                FieldDefinition group = part;
                group.pageName.removeLast();
                return PageName(group);
            }
        }
        return {};
    }
    return {};
}

namespace {

// Names that share more than their tab go by what they share; else each
// by its tab and first group.
QString Grouped(const QStringList &names)
{
    const QString separator = QStringLiteral(" › ");
    if (names.size() < 2)
        return names.join(QStringLiteral(", "));
    QStringList common = names.first().split(separator);
    for (const QString &name : names) {
        const QStringList parts = name.split(separator);
        int shared = 0;
        while (shared < common.size() && shared < parts.size() && common[shared] == parts[shared])
            ++shared;
        common = common.mid(0, shared);
    }
    if (common.size() > 1)
        return common.join(separator);
    QStringList groups;
    for (const QString &name : names) {
        const QString group = name.split(separator).mid(0, 2).join(separator);
        if (!groups.contains(group))
            groups.append(group);
    }
    return groups.join(QStringLiteral(", "));
}

} // namespace

QString ParameterPageName(const InstrumentConfiguration &configuration, ParamId id)
{
    const std::optional<ParamFrame> request = configuration.WriteFrame(id);
    if (!request)
        return {};
    const int level = configuration.FeatureLevel();
    QStringList names;
    for (const QString &board : configuration.Boards()) {
        const BoardFields *description = configuration.Description(board);
        if (!description->carries(*request))
            continue;
        FieldValues carried;
        description->decode(*request, level, carried);
        for (auto setting = carried.begin(); setting != carried.end(); ++setting) {
            const QString name = SettingPageName(board, setting.key(), level);
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
    }
    return Grouped(names);
}
