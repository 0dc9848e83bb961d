# How the project's tests are added, one function per kind:
#   rundreim_add_test_suite        a GoogleTest program, its cases found by CTest
#   rundreim_add_gui_test_suite    GoogleTest cases on real widgets, offscreen
#   rundreim_add_gui_test          a GUI test program run whole, offscreen
#   rundreim_add_xvfb_test         a program on a virtual X display
#   rundreim_add_wayland_test      a program that starts its own Wayland compositor
#   rundreim_add_wine_test         a Windows program, or a script, under wine
#   rundreim_add_wine_driver_test  a Linux driver of the release build against
#                                  the Windows program
#   rundreim_add_script_test       a bash script under tests/
#   rundreim_add_tool_test         a tool of the system checking a file
# Every GoogleTest program is run by CTest case by case, and once more whole in
# shuffled order, so that no case depends on another one's leftovers. Each
# function builds its program from SOURCES and LIBRARIES when they are given;
# without them the program is defined already.
include_guard(GLOBAL)
include(GoogleTest)

# Where the tests find the program under test, given here alone. A Linux test
# program that starts it links program_under_test, which builds its path in as
# RUNDREIM_PROGRAM; a test under wine that starts the Windows program finds it
# in RUNDREIM_WINDOWS_PROGRAM (see rundreim_add_wine_test).
if(RUNDREIM_BACKEND STREQUAL "win32")
    set(RUNDREIM_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/release CACHE PATH
        "The Linux build whose end-to-end drivers run against the Windows program")
elseif(TARGET prundreim)
    add_library(program_under_test INTERFACE)
    target_compile_definitions(program_under_test INTERFACE
        RUNDREIM_PROGRAM="$<TARGET_FILE:prundreim>")
    add_dependencies(program_under_test prundreim)
endif()

function(_rundreim_test_program target sources libraries)
    if(sources)
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${libraries})
    elseif(NOT TARGET ${target})
        message(FATAL_ERROR "test program ${target}: no such target and no SOURCES")
    endif()
endfunction()

# A GoogleTest program whose cases CTest finds on its own. ENVIRONMENT takes
# one variable (CTest's discovery splits lists); TIMEOUT is per case; SERIAL
# runs each case, and the whole, with no other test beside it.
function(rundreim_add_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "SERIAL" "ENVIRONMENT;TIMEOUT" "SOURCES;LIBRARIES")
    _rundreim_test_program(${name} "${suite_SOURCES}" "${suite_LIBRARIES}")
    set(properties "")
    if(suite_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT ${suite_ENVIRONMENT})
    endif()
    if(suite_TIMEOUT)
        list(APPEND properties TIMEOUT ${suite_TIMEOUT})
    endif()
    if(suite_SERIAL)
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    add_test(NAME ${name}.wholeShuffled COMMAND ${name} --gtest_shuffle --gtest_brief=1)
    if(suite_ENVIRONMENT)
        set_tests_properties(${name}.wholeShuffled PROPERTIES ENVIRONMENT ${suite_ENVIRONMENT})
    endif()
    set_tests_properties(${name}.wholeShuffled PROPERTIES TIMEOUT 600)
    if(suite_SERIAL)
        set_tests_properties(${name}.wholeShuffled PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

# GoogleTest cases that drive real widgets on Qt's offscreen platform, inside
# the one application object of tests/support/gui_main.cpp.
function(rundreim_add_gui_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "SOURCES;LIBRARIES")
    rundreim_add_test_suite(${name} SOURCES ${suite_SOURCES}
        LIBRARIES gui_support ${suite_LIBRARIES}
        ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
endfunction()

# A GUI test program (on gui_support) run whole on Qt's offscreen platform, as
# one CTest test: for settings in ENVIRONMENT beyond the one variable that
# discovery keeps.
function(rundreim_add_gui_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 gui "" "PROGRAM" "SOURCES;LIBRARIES;ENVIRONMENT")
    _rundreim_test_program(${gui_PROGRAM} "${gui_SOURCES}" "gui_support;${gui_LIBRARIES}")
    add_test(NAME ${testName} COMMAND ${gui_PROGRAM})
    set(environment QT_QPA_PLATFORM=offscreen ${gui_ENVIRONMENT})
    set_tests_properties(${testName} PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
endfunction()

# A test program that runs the real program under Xvfb with a window manager,
# as one CTest test; ENVIRONMENT adds to Qt's X11 platform.
function(rundreim_add_xvfb_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 xvfb "" "PROGRAM;TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT")
    _rundreim_test_program(${xvfb_PROGRAM} "${xvfb_SOURCES}" "${xvfb_LIBRARIES}")
    add_test(NAME ${testName}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run_under_xvfb.sh $<TARGET_FILE:${xvfb_PROGRAM}>)
    if(NOT xvfb_TIMEOUT)
        set(xvfb_TIMEOUT 300)
    endif()
    set(environment QT_QPA_PLATFORM=xcb ${xvfb_ENVIRONMENT})
    set_tests_properties(${testName} PROPERTIES TIMEOUT ${xvfb_TIMEOUT}
        ENVIRONMENT "${environment}")
endfunction()

# A test program (PROGRAM) or a command (COMMAND) that starts its own Wayland
# compositor, as one CTest test.
function(rundreim_add_wayland_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 wayland "" "PROGRAM;TIMEOUT" "SOURCES;LIBRARIES;COMMAND")
    if(wayland_PROGRAM)
        _rundreim_test_program(${wayland_PROGRAM} "${wayland_SOURCES}" "${wayland_LIBRARIES}")
        set(wayland_COMMAND ${wayland_PROGRAM})
    endif()
    add_test(NAME ${testName} COMMAND ${wayland_COMMAND})
    if(NOT wayland_TIMEOUT)
        set(wayland_TIMEOUT 120)
    endif()
    set_tests_properties(${testName} PROPERTIES TIMEOUT ${wayland_TIMEOUT})
endfunction()

# A test under wine, as one CTest test: a GoogleTest program of the Windows
# build run whole (PROGRAM, through tests/platform/win32/run_under_wine.sh;
# with DPI at that screen density, in a wine prefix of its own so that the
# others keep 96 dpi), or a command that runs wine itself (COMMAND). It runs in
# the build's wine prefix, unless OWN_PREFIX: it makes its own. STARTS_PROGRAM:
# it starts the Windows program, named by RUNDREIM_WINDOWS_PROGRAM. ENVIRONMENT
# adds to that; SKIP_RETURN_CODE is an exit code that means skipped.
function(rundreim_add_wine_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 wine "STARTS_PROGRAM;OWN_PREFIX"
        "PROGRAM;DPI;TIMEOUT;SKIP_RETURN_CODE" "SOURCES;LIBRARIES;COMMAND;ENVIRONMENT")
    set(prefix ${PROJECT_BINARY_DIR}/wine)
    if(wine_PROGRAM)
        _rundreim_test_program(${wine_PROGRAM} "${wine_SOURCES}" "${wine_LIBRARIES}")
        if(wine_DPI)
            set(wine_COMMAND ${PROJECT_SOURCE_DIR}/tests/platform/win32/run_at_density.sh
                ${wine_DPI})
            set(prefix ${PROJECT_BINARY_DIR}/wine-density)
        else()
            set(wine_COMMAND ${PROJECT_SOURCE_DIR}/tests/platform/win32/run_under_wine.sh)
        endif()
        list(APPEND wine_COMMAND $<TARGET_FILE:${wine_PROGRAM}> --gtest_brief=1)
    endif()
    add_test(NAME ${testName} COMMAND ${wine_COMMAND})

    set(environment "")
    if(NOT wine_OWN_PREFIX)
        list(APPEND environment WINEPREFIX=${prefix})
    endif()
    if(wine_STARTS_PROGRAM)
        list(APPEND environment RUNDREIM_WINDOWS_PROGRAM=$<TARGET_FILE:prundreim>)
    endif()
    list(APPEND environment ${wine_ENVIRONMENT})
    if(environment)
        set_tests_properties(${testName} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    if(NOT wine_TIMEOUT)
        set(wine_TIMEOUT 300)
    endif()
    if(wine_SKIP_RETURN_CODE)
        set_tests_properties(${testName} PROPERTIES SKIP_RETURN_CODE ${wine_SKIP_RETURN_CODE})
    endif()
    set_tests_properties(${testName} PROPERTIES TIMEOUT ${wine_TIMEOUT}
        # One wine session at a time: a second display for the same wineserver
        # would confuse its desktop.
        RESOURCE_LOCK wine)
endfunction()

# A test program of the Linux build (RUNDREIM_LINUX_BUILD_DIR, the release
# build beside this one; `driver` is its path there) that drives the Windows
# program under wine instead of the Linux one, as one CTest test. It is
# skipped when that build has not made it.
function(rundreim_add_wine_driver_test testName driver)
    rundreim_add_wine_test(${testName}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/platform/win32/run_under_wine.sh
                --driver ${RUNDREIM_LINUX_BUILD_DIR}/${driver}
        STARTS_PROGRAM TIMEOUT 600 SKIP_RETURN_CODE 77)
endfunction()

# A bash script under tests/, with its arguments, as one CTest test.
function(rundreim_add_script_test testName script)
    cmake_parse_arguments(PARSE_ARGV 2 script "" "TIMEOUT" "ARGS")
    add_test(NAME ${testName} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/${script} ${script_ARGS})
    if(NOT script_TIMEOUT)
        set(script_TIMEOUT 120)
    endif()
    set_tests_properties(${testName} PROPERTIES TIMEOUT ${script_TIMEOUT})
endfunction()

# A tool of the system that checks a file of the repository (COMMAND), as one
# CTest test; FAIL_REGULAR_EXPRESSION for a tool that passes what it warns about.
function(rundreim_add_tool_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "WORKING_DIRECTORY;FAIL_REGULAR_EXPRESSION" "COMMAND")
    set(where "")
    if(tool_WORKING_DIRECTORY)
        set(where WORKING_DIRECTORY ${tool_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${testName} COMMAND ${tool_COMMAND} ${where})
    if(tool_FAIL_REGULAR_EXPRESSION)
        set_tests_properties(${testName} PROPERTIES
            FAIL_REGULAR_EXPRESSION "${tool_FAIL_REGULAR_EXPRESSION}")
    endif()
endfunction()
