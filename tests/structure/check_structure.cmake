# Two rules of the source tree, checked over every product file:
#  - an include never runs from a lower folder to a higher one
#    (link/ <- core/ <- sequencer/ <- pages/ <- config/ <- app/);
#  - a ParamId is written out once: in its board's parameter header, or,
#    where no page names it, in its board's description (core/*_fields.cpp),
#    so that the page, its description and every feature name the same one;
#  - the configuration core (link/ and core/) needs no widget: it includes
#    nothing above it and no widget or form header;
#  - zyb-provision runs the core's engines: provision/ includes nothing of
#    the window, its pages, its view or its stages, and no widget;
#  - the configuration is a model: config/ and provision/ neither replay the
#    pages' write stages (`WriteRequests(`) nor run a stage (`RunStage`).
# Run as cmake -DSOURCE_DIR=... -P check_structure.cmake.
set(layers link core sequencer pages config app)
set(problems "")

foreach(rank RANGE 5)
    list(GET layers ${rank} folder)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
            list(FIND layers ${included} includedRank)
            if(includedRank GREATER rank)
                string(APPEND problems "${name} includes ${included}/ from below it: ${line}\n")
            endif()
        endforeach()

        get_filename_component(base ${source} NAME)
        set(literal "[{(] *0x[0-9A-Fa-f][0-9A-Fa-f] *, *0x[0-9A-Fa-f][0-9A-Fa-f] *[})]")
        file(STRINGS ${source} literals REGEX "${literal}")
        if(base MATCHES "_parameters\\.h$" OR name STREQUAL "link/device_link.h"
           OR name MATCHES "^core/[a-z]+_fields\\.cpp$")
            foreach(line ${literals})
                string(REGEX MATCHALL "${literal}" ids "${line}")
                foreach(id ${ids})
                    string(REGEX REPLACE "[^0-9A-Fa-fx,]" "" id "${id}")
                    string(TOUPPER "${id}" id)
                    string(MAKE_C_IDENTIFIER "${id}" id)
                    if(DEFINED written_${id} AND NOT written_${id} STREQUAL name)
                        string(APPEND problems
                            "${name} writes out a ParamId ${written_${id}} has: ${line}\n")
                    endif()
                    set(written_${id} ${name})
                endforeach()
            endforeach()
        else()
            foreach(line ${literals})
                string(STRIP "${line}" line)
                string(APPEND problems "${name} writes a ParamId out: ${line}\n")
            endforeach()
        endif()
    endforeach()
endforeach()

# Widget and form headers: Qt's widget and GUI modules, their classes, and
# the generated form.
set(widget_header
    "^#include [<\"](QtWidgets|QtGui|ui_|Q(Widget|Application|GuiApplication|MainWindow|Dialog|CheckBox|ComboBox|LineEdit|SpinBox|DoubleSpinBox|RadioButton|PushButton|AbstractButton|Label|TextEdit|PlainTextEdit|MessageBox|DateTimeEdit|TabWidget|Action|GroupBox|ScrollArea|ScrollBar|FileDialog|Menu|MenuBar|StatusBar|ToolTip|ButtonGroup|Frame|Layout|BoxLayout|GridLayout|TableWidget|ListWidget|TreeWidget|ProgressBar|Slider|Painter|Pixmap|Icon|Font|Color|Palette|CloseEvent|Clipboard|Screen|Window)[>.])")
foreach(folder link core provision)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        file(STRINGS ${source} lines REGEX "${widget_header}")
        foreach(line ${lines})
            string(APPEND problems "${name} includes a widget or form header: ${line}\n")
        endforeach()
    endforeach()
endforeach()

# The core's own includes: link/ and core/ only; the layers above catch the
# window's folders, this the folders they do not rank (sim/, provision/).
foreach(folder link core)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        file(STRINGS ${source} lines REGEX "^#include \"[a-z_]+/")
        foreach(line ${lines})
            string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
            list(FIND layers ${included} ranked)
            if(ranked EQUAL -1)
                string(APPEND problems "${name} includes ${included}/, outside the core: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB sources ${SOURCE_DIR}/provision/*.cpp ${SOURCE_DIR}/provision/*.h)
foreach(source ${sources})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines REGEX "^#include \"(app|pages|config|sequencer|forms)/")
    foreach(line ${lines})
        string(APPEND problems "${name} includes the window's side: ${line}\n")
    endforeach()
endforeach()

# What a configuration holds is the model's: neither the window's
# configuration feature nor zyb-provision replays the pages' write stages to
# learn it.
foreach(folder config provision)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        file(STRINGS ${source} lines REGEX "(^|[^A-Za-z_])(WriteRequests\\(|RunStage)")
        foreach(line ${lines})
            string(STRIP "${line}" line)
            string(APPEND problems "${name} replays the pages' stages: ${line}\n")
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "The source tree breaks its rules:\n${problems}")
endif()
