// The gas board page: the read stages of its three digital sensors, the
// SCD30 compensation, the housing fan and the gas logging mask, which show
// the replies and remember what they showed; the write stages, which send
// the configuration's sets; the forced calibration, the sensor slots and the
// reset at disconnect. The Alphasense sensors' stages run inside its
// sequence.
#pragma once

#include "core/instrument_configuration.h"
#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

#include <QDateTime>
#include <QJsonValue>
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
    // a write's start what the widgets hold laid over them.
    GasPage(ConfiguratorForm &form, AlphasensePage &alphasense,
            const InstrumentConfiguration &configuration);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // The transactions the board's read and write blocks make at
    // `featureLevel`, the Alphasense sensors' among them; a sensor not
    // fitted at the last read is not written.
    static int ReadTransactions(int featureLevel);
    int WriteTransactions(int featureLevel) const;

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
    LocalClock localClock = [] { return QDateTime::currentDateTime(); };
};
