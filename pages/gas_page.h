// The gas board page: the read stages of its three digital sensors, the
// SCD30 compensation, the housing fan and the gas logging mask, which show
// the replies and remember what they showed; the plain stages, which read
// and write every other parameter of the board's description and show its
// settings in their plain widgets; the write stages, which send the
// configuration's sets; the forced calibration, the sensor slots and the
// reset at disconnect. The Alphasense sensors' stages run inside its
// sequence.
#pragma once

#include "core/instrument_configuration.h"
#include "pages/board_bindings.h"
#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <array>
#include <functional>
#include <optional>

class AlphasensePage;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class GasPage : public BoardPage
{
public:
    enum DigitalSensor
    {
        Sgp41,
        Scd30,
        Sfa30
    };
    using LocalClock = std::function<QDateTime()>;

    // `configuration` is the window's: the frames its read brought, and at
    // a write's start what the widgets hold laid over them. Its gas
    // description decides what the plain stages read and write.
    GasPage(ConfiguratorForm &form, AlphasensePage &alphasense,
            const InstrumentConfiguration &configuration);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // The transactions the board's read and write blocks make at
    // `featureLevel`, the Alphasense sensors' and the plain parameters'
    // among them; a sensor not fitted at the last read is not written.
    int ReadTransactions(int featureLevel) const;
    int WriteTransactions(int featureLevel) const;

    // The gas description the configuration holds; the board's own before
    // a read has chosen one.
    const BoardFields *DescriptionInUse() const;
    // The widgets of the settings no stage of the page names
    // (GasPlainSettings); a further one is shown from the next read on.
    void BindPlain(const PlainSetting &plain);
    const QList<PlainSetting> &PlainSettings() const { return plainSettings; }
    // What the user made of a plain setting since the read showed it; none
    // while its widget shows what the read showed.
    std::optional<QJsonValue> PlainEdited(const QString &key) const;

    // The calibration time the instrument stored, from the calibration's reply.
    void ShowCalibration(const ParamFrame &reply);

    // What the user changed since the read showed it, as the setting's
    // value; none while the widgets show what the read showed, in the code
    // they travel as. A disabled SCD30 compensates nothing, so its list is no
    // edit while it is off; switching it off is its mode's edit.
    std::optional<QJsonValue> ModeEdited(DigitalSensor sensor) const;
    std::optional<QJsonValue> CompensationEdited() const;
    std::optional<QJsonValue> FanEdited() const;
    // The box of gas logging channel `bit`.
    std::optional<QJsonValue> LoggingEdited(int bit) const;

    // "Enable" of a digital sensor switches its logging on or off.
    void SensorModeChanged(DigitalSensor sensor, bool newState);

    void Reset();

    const LogTable &LoggingTable() const { return logTable; }
    // The computer's local time, which the calibration is stamped with.
    void SetLocalClock(LocalClock clock) { localClock = std::move(clock); }

private:
    struct Sensor
    {
        ParamId id;
        QGroupBox *group;
        QCheckBox *mode;
        QList<QCheckBox *> logBoxes;
        // The fields the reset clears.
        QList<QLineEdit *> texts;
        // Whether "Enable" was checked when the read showed the sensor.
        std::optional<bool> enabledShown;
    };

    bool ShowSensorMode(Sensor &sensor, const ParamFrame &reply);
    void ShowScd30(const ParamFrame &reply);
    StageStep FanStep(const StageFrames &frames);
    // The gas description's parameters that no stage of the page or of the
    // Alphasense page names, in the description's read order; their index
    // is their plain stages' offset.
    QList<ParamId> PlainParameters() const;
    // The get of the next plain parameter the read asks for after
    // `previous` (none: the first), or on to the logging words.
    StageStep ReadPlainAfter(std::optional<ParamId> previous, ParamFrame &request);
    void ShowPlain(ParamId id);
    // The set of the next plain parameter the write sends after `previous`
    // (none: the first), or on to the pumps' block.
    StageStep WritePlainAfter(std::optional<ParamId> previous,
                              const InstrumentConfiguration &sending, ParamFrame &request) const;
    void ShowLoggingMask(uint32_t mask, int featureLevel);
    StageStep WriteScd30(const InstrumentConfiguration &sending, ParamFrame &request);
    uint32_t CompensationCode() const;
    // The SCD30 on with its list left without an item where the read showed one.
    bool CompensationLeftWithoutItem() const;
    StageStep WriteCalibration(ParamFrame &request) const;

    ConfiguratorForm &form;
    AlphasensePage &alphasense;
    const InstrumentConfiguration &configuration;
    std::array<Sensor, 3> sensors;
    LogTable logTable;
    // The rows of the board's own channels and of the four Alphasense raw
    // signals, which only feature level 0 logs through this mask.
    LogTable boardLogRows;
    LogTable alphasenseLogRows;
    // What the read showed: the compensation's code and the list's item (-1:
    // none, for a code the list lacks), the fan's box, the logging boxes by
    // bit.
    std::optional<uint32_t> compensationShown;
    std::optional<int> compensationItemShown;
    std::optional<bool> fanShown;
    std::optional<uint32_t> loggingShown;
    QList<PlainSetting> plainSettings;
    // Each plain widget's value before any read, for the reset.
    QList<QJsonValue> plainStartValues;
    // What the read showed in each plain widget, by key.
    QMap<QString, QJsonValue> plainShown;
    LocalClock localClock = [] { return QDateTime::currentDateTime(); };
};
