# Two rules of the source tree, checked over every product file:
#  - an include never runs from a lower folder to a higher one
#    (link/ <- core/ <- sequencer/ <- pages/ <- config/ <- app/);
#  - a ParamId is written out only in its board's parameter header, so that
#    the page, its description and every feature name the same one.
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
        if(NOT base MATCHES "_parameters\\.h$" AND NOT name STREQUAL "link/device_link.h")
            file(STRINGS ${source} literals
                 REGEX "[{(] *0x[0-9A-Fa-f][0-9A-Fa-f] *, *0x[0-9A-Fa-f][0-9A-Fa-f] *[})]")
            foreach(line ${literals})
                string(STRIP "${line}" line)
                string(APPEND problems "${name} writes a ParamId out: ${line}\n")
            endforeach()
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "The source tree breaks its rules:\n${problems}")
endif()
