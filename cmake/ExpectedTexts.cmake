# The texts the tests expect, for the C++ tests: a header written from the
# one fixture as the build is configured, and again whenever the fixture
# changes. Tests that check texts link tarvex::expected_texts and include
# ExpectedTexts.h.
set(expected_texts_json ${PROJECT_SOURCE_DIR}/testing/fixtures/ExpectedTexts.json)
set(expected_texts_script ${PROJECT_SOURCE_DIR}/testing/ExpectedTextsHeader.cmake)
set(expected_texts_dir ${PROJECT_BINARY_DIR}/expected-texts)
file(MAKE_DIRECTORY ${expected_texts_dir})
execute_process(COMMAND ${CMAKE_COMMAND} -DJSON=${expected_texts_json} -DVERSION=${TARVEX_VERSION_TEXT}
                        -DHEADER=${expected_texts_dir}/ExpectedTexts.h -P ${expected_texts_script}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${expected_texts_json} ${expected_texts_script})
add_library(tarvex_expected_texts INTERFACE)
target_include_directories(tarvex_expected_texts INTERFACE ${expected_texts_dir})
add_library(tarvex::expected_texts ALIAS tarvex_expected_texts)
