// The Alphasense sensors of the gas board: their reads inside the gas
// sequence, which show the status words and remember what they showed; the
// mode write, which sends the configuration's set; their logging mask, their
// slots and the reset. At feature level 0 the sensors live in the four small
// groups of the gas page; from level 1 on they have a page of their own.
#pragma once

#include "core/instrument_configuration.h"
#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class AlphasensePage : public BoardPage
{
public:
    static constexpr int sensorCount = 4;

    // `configuration` is the window's: the frames its read brought, and at
    // a write's start what the widgets hold laid over them.
    AlphasensePage(ConfiguratorForm &form, const InstrumentConfiguration &configuration);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // Whether the write block sends the set of the four sensors' modes.
    bool WritesModes(int featureLevel) const;

    // What the user changed of sensor `number` (1 to 4) since the read
    // showed it, as the setting's value; none while the widgets show what
    // the read showed. A list without an item shows algorithm 0, as "None"
    // does: picking "None" there changes nothing.
    std::optional<QJsonValue> EnabledEdited(int number, int featureLevel) const;
    std::optional<QJsonValue> AlgorithmEdited(int number) const;
    // The box of Alphasense logging channel `bit`.
    std::optional<QJsonValue> LoggingEdited(int bit) const;

    // Shows sensor `number` (1 to 4) from its status reply; stage 207 of the
    // gas page reads the fourth this way before its fan step.
    void ShowSensor(int number, const StageFrames &frames);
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
        // Whether the sensor shows enabled: its "Enable" on the page of the
        // level, in a group that is in use.
        bool EnabledShown(int featureLevel) const;
        // The NO2 algorithm it shows: its list's, 0 for a list out of use or
        // without an item.
        uint32_t AlgorithmShown() const;

        // What the read showed: "Enable" and the algorithm.
        std::optional<bool> enabledShown;
        std::optional<uint32_t> algorithmShown;
    };

    // The window's configuration with the sensors' edits laid over it.
    InstrumentConfiguration WithEdits(int featureLevel) const;
    void ShowOnGasPage(Sensor &sensor, const ParamFrame &reply);
    void ShowOnOwnPage(Sensor &sensor, int &partner, const ParamFrame &reply);

    ConfiguratorForm &form;
    const InstrumentConfiguration &configuration;
    std::array<Sensor, sensorCount> sensors;
    // The partner sensor (1 to 4, 0 for none) each sensor reported last;
    // checking a sensor's "Enable" enables its partner too.
    std::array<int, sensorCount> alphasensePartner = {};
    LogTable logTable;
    // The logging boxes by bit as the read showed them.
    std::optional<uint32_t> loggingShown;
};
