# Writes the texts every front end's tests expect (ExpectedTexts.json) as a
# C++ header, so that the C++ tests read them from the one fixture too. The
# version the build gives the programs takes the place of @VERSION@.
#   cmake -DJSON=…/ExpectedTexts.json -DVERSION=1.00 -DHEADER=…/ExpectedTexts.h -P ExpectedTextsHeader.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT VERSION)
    message(FATAL_ERROR "ExpectedTextsHeader.cmake: no -DVERSION=")
endif()
file(READ ${JSON} json)

# One text as a C++ string literal in UTF-8.
function(literal text out)
    string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
    string(FIND "${text}" ")texts\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "ExpectedTexts.json: a text holds the raw string's delimiter: ${text}")
    endif()
    set(${out} "R\"texts(${text})texts\"" PARENT_SCOPE)
endfunction()

set(header "// Written at build time from ExpectedTexts.json: edit that file, not this.\n#pragma once\n\n#include <map>\n#include <string>\n#include <vector>\n\nnamespace expected {\n")
# The name in C++, then the path in the JSON. A list whose name says "a line
# each" is one text, each line ended by a line feed; any other list is a
# list of texts.
foreach(entry "dialogTitle;dialog title" "dialogButtons;dialog buttons" "heightPrompt;prompts;height"
              "weightPrompt;prompts;weight" "resultLabel;result label" "verdicts;verdicts, from the lowest index"
              "ideal;results;ideal" "idealDecimalComma;results;ideal, decimal comma" "overweight;results;overweight"
              "nearlyThirty;results;nearly thirty" "noNumber;results;no number" "noWeight;results;no weight"
              "noHeight;results;no height" "negativeZero;results;negative zero"
              "printedTextName;printed text name" "cleared;cleared"
              "consoleHelp;console help, a line each" "consoleVersion;console version, a line each")
    list(POP_FRONT entry name)
    string(JSON type TYPE "${json}" ${entry})
    list(GET entry -1 key)
    if(type STREQUAL "ARRAY")
        string(JSON count LENGTH "${json}" ${entry})
        math(EXPR last "${count} - 1")
        # Texts may hold semicolons: built as strings, never as CMake lists.
        set(text "")
        set(values "")
        foreach(index RANGE ${last})
            string(JSON item GET "${json}" ${entry} ${index})
            string(APPEND text "${item}\n")
            literal("${item}" value)
            string(APPEND values "\n    ${value},")
        endforeach()
        if(key MATCHES ", a line each$")
            literal("${text}" value)
            string(APPEND header "inline const std::string ${name} = ${value};\n")
        else()
            string(APPEND header "inline const std::vector<std::string> ${name}{${values}\n};\n")
        endif()
    else()
        string(JSON text GET "${json}" ${entry})
        literal("${text}" value)
        string(APPEND header "inline const std::string ${name} = ${value};\n")
    endif()
endforeach()
# Every result by its name in the fixture, as the edge table names them.
string(APPEND header "inline const std::map<std::string, std::string> resultsByName{")
string(JSON count LENGTH "${json}" results)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON key MEMBER "${json}" results ${index})
    string(JSON text GET "${json}" results "${key}")
    literal("${key}" name)
    literal("${text}" value)
    string(APPEND header "\n    {${name}, ${value}},")
endforeach()
string(APPEND header "\n};\n")
string(APPEND header "} // namespace expected\n")
file(WRITE ${HEADER}.new "${header}")
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
