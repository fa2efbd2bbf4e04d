// The configuration model seen through the window: the configuration as read
// with what the widgets hold laid over it; the facts the pages show;
// putting a configuration into the widgets as a user would; and the marks on
// changed fields.
#pragma once

#include "core/configuration.h"
#include "config/configuration_fields.h"
#include "core/instrument_configuration.h"
#include "pages/board_bindings.h"

#include <QHash>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class AlphasensePage;
class GasPage;
class MainPage;
class PumpPage;
class QLineEdit;

// The window's parts the view reads and sets.
struct ConfigurationPages
{
    ConfiguratorForm &form;
    MainPage &main;
    GasPage &gas;
    AlphasensePage &alphasense;
    QList<PumpPage *> pumps; // A, B, C, D
    // The pages whose stages the sequencer runs, in the order of the chains.
    std::vector<BoardPage *> chain;
    // The window's configuration: the frames its last read brought.
    const InstrumentConfiguration &asRead;
};

class ConfigurationView
{
public:
    explicit ConfigurationView(const ConfigurationPages &pages);

    const Catalogue &FieldCatalogue() const { return catalogue; }

    // The configuration the window shows: the configuration as read with the
    // widgets' edits, the cartridge and sorbent IDs, the board identifiers
    // and the facts.
    Configuration Capture(int featureLevel) const;
    // The descriptions of the boards in use, in the order of the chain.
    QList<BoardFields> DescriptionsInUse() const;
    // The window's configuration with what the widgets hold laid over it:
    // every fitted setting the user changed since the read, as an edit.
    InstrumentConfiguration Shown(int featureLevel) const;
    // The boards whose pages are in use, with their identifiers.
    QMap<QString, QString> BoardsInUse() const;

    struct LoadPlan
    {
        // What of the file this instrument passes over, each with the
        // reason, by board: what it lacks, and values its pages cannot take.
        QMap<QString, QStringList> passedOver;
        // The cartridge and sorbent IDs the load would change.
        QStringList cartridgeChanges;
        // What would be put into the widgets, by board: only what differs
        // from what the pages send now.
        QMap<QString, FieldValues> values;

        // The passed-over lines under a heading for each board, in page order.
        QStringList PassedOverLines() const;
    };
    // Whether this instrument has `key` of `board` at `featureLevel`: the
    // level carries it and its widget is live.
    bool Offered(const QString &board, const QString &key, int featureLevel) const;
    LoadPlan PlanLoad(const Configuration &file, int featureLevel) const;
    // Puts `values` into the widgets, in the order of the catalogue, as the
    // user would set them; with `withCartridges` false the IDs stay as they are.
    void PutIntoWidgets(const QMap<QString, FieldValues> &values, int featureLevel,
                        bool withCartridges);

    // The setting as its page names it: the tab, the groups around it and
    // its label ("Pump A › Sampling Flow Rate [L/min]"); empty for a key no
    // page shows.
    QString SettingName(const QString &board, const QString &key, int featureLevel) const;
    // `changes` with their names filled in.
    QList<FieldChange> WithNames(QList<FieldChange> changes, int featureLevel) const;
    // The settings a set request of `id` carries, named, joined; empty when
    // no setting travels in it.
    QString ParameterName(ParamId id, int featureLevel) const;

    // Marks the widgets of `changes` (edited, not yet written) and of
    // `mismatches` (written, but the instrument holds another value); the
    // marks change neither values nor the enabled state.
    void Mark(const QList<FieldChange> &changes, int featureLevel,
              const QList<FieldChange> &mismatches = {});
    void ClearMarks();
    bool HasMarks() const { return !marked.isEmpty(); }
    bool IsMarked(const QWidget *widget) const;

    // Every widget whose value a setting is taken from, so that edits can be
    // noticed.
    QList<QWidget *> SettingWidgets() const;

private:
    struct MarkedWidget
    {
        QPointer<QWidget> widget;
        QString styleSheet;
        QString toolTip;
    };

    const SettingBinding *Find(const QString &board, const QString &key) const;
    // One board's settings as Capture() gives them.
    FieldValues CapturedSettings(const QString &board, int featureLevel) const;
    // The pump's cartridge ID box, while its page is in use and takes one.
    const QLineEdit *CartridgeBox(const PumpPage &pump) const;
    bool BoardInUse(const QString &board) const;
    FieldValues Facts(const QString &board, int featureLevel) const;

    ConfigurationPages pages;
    Catalogue catalogue;
    SettingBindings bindings;
    mutable QHash<QString, size_t> bindingIndex;
    QList<MarkedWidget> marked;
};
