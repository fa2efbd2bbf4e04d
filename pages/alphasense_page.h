// The Alphasense sensors of the gas board: their reads inside the gas
// sequence, the mode write, their logging mask, their slots and the reset.
// At feature level 0 the sensors live in the four small groups of the gas
// page; from level 1 on they have a page of their own.
#pragma once

#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

#include <QList>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class AlphasensePage : public BoardPage
{
public:
    static constexpr int sensorCount = 4;

    explicit AlphasensePage(ConfiguratorForm &form);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // Whether the write block sends the set of the four sensors' modes.
    bool WritesModes(int featureLevel) const;

    // Shows sensor `number` (1 to 4) from its status reply; stage 207 of the
    // gas page reads the fourth this way before its fan step.
    void ShowSensor(int number, const StageFrames &frames);
    // The Alphasense logging mask as the page's boxes give it.
    uint32_t LoggingMask() const;
    // One line for each sensor whose stored NO2 algorithm the next write
    // replaces although the user chose none: the mode byte cannot carry it.
    QStringList ReplacedAlgorithms() const;

    // "Enable" of sensor `number` in the gas page's small group.
    void GasModeChanged(int number, bool newState);
    // "Enable" of sensor `number` on the Alphasense page.
    void ModeChanged(int number, bool newState);

    // The gas page's small groups, which the gas page's reset clears.
    void ResetGasPageGroups();
    void Reset();

    const LogTable &LoggingTable() const { return logTable; }

private:
    struct Sensor
    {
        // The small group on the gas page (feature level 0).
        QGroupBox *gasGroup = nullptr;
        QCheckBox *gasMode = nullptr;
        QLineEdit *gasRun = nullptr;
        QLineEdit *gasSerial = nullptr;
        QCheckBox *gasLogRaw = nullptr;
        // The group on the Alphasense page.
        QGroupBox *group = nullptr;
        QCheckBox *mode = nullptr;
        QLineEdit *serial = nullptr;
        QLineEdit *type = nullptr;
        QLineEdit *run = nullptr;
        QLabel *no2Label = nullptr;
        QComboBox *no2Algorithm = nullptr;
        QCheckBox *logRaw = nullptr;
        std::array<QCheckBox *, 4> logAlgorithm = {};

        QList<QCheckBox *> LogBoxes() const;
        // The two parts of the sensor's byte of the mode write as the page
        // shows them: bit 0, enabled, and bits 1 to 3, the NO2 algorithm.
        uint32_t EnabledShown(int featureLevel) const;
        uint32_t AlgorithmShown(int featureLevel) const;

        AsRead<uint32_t> enabledAsRead;
        AsRead<uint32_t> algorithmAsRead;
        // The algorithm of the status word last read.
        int algorithmRead = 0;
    };

    struct ReplacedAlgorithm
    {
        int number;
        int held;
        int written;
    };
    struct ModeWrite
    {
        bool sent = false;
        std::array<uint32_t, sensorCount> bytes = {};
        // The sensors whose stored algorithm the set overwrites unasked.
        QList<ReplacedAlgorithm> replaced;
    };
    ModeWrite PlanModeWrite(int featureLevel) const;

    void ShowOnGasPage(Sensor &sensor, const ParamFrame &reply);
    void ShowOnOwnPage(Sensor &sensor, int &partner, const ParamFrame &reply);
    StageStep WriteModes(const StageFrames &frames) const;

    ConfiguratorForm &form;
    std::array<Sensor, sensorCount> sensors;
    // The partner sensor (1 to 4, 0 for none) each sensor reported last;
    // checking a sensor's "Enable" enables its partner too.
    std::array<int, sensorCount> alphasensePartner = {};
    LogTable logTable;
    uint32_t loggingMaskRead = 0;
    int featureLevelAtRead = 0;
};
