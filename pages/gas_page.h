// The gas board page: the read and write stages of its three digital
// sensors, the SCD30 compensation and forced calibration, the housing fan,
// the gas logging mask, the sensor slots and the reset at disconnect. The
// Alphasense sensors' stages run inside its sequence.
#pragma once

#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

#include <QDateTime>
#include <array>
#include <functional>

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

    GasPage(ConfiguratorForm &form, AlphasensePage &alphasense);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // The transactions the board's read and write blocks make at
    // `featureLevel`, the Alphasense sensors' among them; a sensor not
    // fitted at the last read is not written.
    static int ReadTransactions(int featureLevel);
    int WriteTransactions(int featureLevel) const;

    // The calibration time the instrument stored, from the calibration's reply.
    void ShowCalibration(const ParamFrame &reply);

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
        AsRead<uint32_t> modeAsRead;
    };

    bool ShowSensorMode(Sensor &sensor, const ParamFrame &reply);
    void ShowScd30(const ParamFrame &reply);
    StageStep FanStep(const StageFrames &frames);
    void ShowLoggingMask(uint32_t mask, int featureLevel);
    StageStep WriteSensorMode(const Sensor &sensor, ParamFrame &request, int nextStage) const;
    StageStep WriteScd30(ParamFrame &request, int nextStage) const;
    StageStep WriteCalibration(ParamFrame &request) const;
    uint32_t CompensationShown() const;
    uint32_t FanShown() const;

    ConfiguratorForm &form;
    AlphasensePage &alphasense;
    std::array<Sensor, 3> sensors;
    LogTable logTable;
    // The rows of the board's own channels and of the four Alphasense raw
    // signals, which only feature level 0 logs through this mask.
    LogTable boardLogRows;
    LogTable alphasenseLogRows;
    AsRead<uint32_t> compensationAsRead;
    AsRead<uint32_t> fanAsRead;
    uint32_t loggingMaskRead = 0;
    LocalClock localClock = [] { return QDateTime::currentDateTime(); };
};
