# Writes the texts every front end's tests expect (ExpectedTexts.json) as a
# C++ header, so that the console's tests read them from the one fixture.
# The version the build gives the programs takes the place of @VERSION@.
#   cmake -DJSON=…/ExpectedTexts.json -DVERSION=1.00 -DHEADER=…/ExpectedTexts.h -P ExpectedTextsHeader.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT VERSION)
    message(FATAL_ERROR "ExpectedTextsHeader.cmake: no -DVERSION=")
endif()
file(READ ${JSON} json)
set(header "// Written at build time from ExpectedTexts.json: edit that file, not this.\n#pragma once\n\n#include <string>\n\nnamespace expected {\n")
# name in C++, then the path in the JSON
foreach(entry "dialogTitle;dialog title" "heightPrompt;prompts;height" "weightPrompt;prompts;weight"
              "ideal;results;ideal" "overweight;results;overweight" "nearlyThirty;results;nearly thirty"
              "noNumber;results;no number" "noWeight;results;no weight" "noHeight;results;no height"
              "consoleHelp;console help, a line each"
              "consoleVersion;console version, a line each")
    list(POP_FRONT entry name)
    string(JSON type TYPE "${json}" ${entry})
    if(type STREQUAL "ARRAY")
        # A text a line each: the lines, each ended by a line feed.
        string(JSON count LENGTH "${json}" ${entry})
        set(text "")
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON line GET "${json}" ${entry} ${index})
            string(APPEND text "${line}\n")
        endforeach()
    else()
        string(JSON text GET "${json}" ${entry})
    endif()
    string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
    string(FIND "${text}" ")texts\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "ExpectedTexts.json: ${name} holds the raw string's delimiter")
    endif()
    string(APPEND header "inline const std::string ${name} = R\"texts(${text})texts\";\n")
endforeach()
string(APPEND header "} // namespace expected\n")
file(WRITE ${HEADER}.new "${header}")
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
