# How the project's tests are added, one function per kind. Every GoogleTest
# program is run by CTest case by case, and once more whole in shuffled
# order, so that no case depends on another one's leftovers.
include(GoogleTest)

# A GoogleTest program whose cases CTest finds on its own. ENVIRONMENT takes
# one variable (CTest's discovery splits lists); TIMEOUT is per case; SERIAL
# runs each case, and the whole, with no other test beside it.
function(rundreim_add_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "SERIAL" "ENVIRONMENT;TIMEOUT" "SOURCES;LIBRARIES")
    add_executable(${name} ${suite_SOURCES})
    target_link_libraries(${name} PRIVATE ${suite_LIBRARIES})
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

# A test program that runs the real program under Xvfb with a window manager,
# as one CTest test.
function(rundreim_add_xvfb_test testName target)
    add_test(NAME ${testName}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run_under_xvfb.sh $<TARGET_FILE:${target}>)
    set_tests_properties(${testName} PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=xcb")
endfunction()

# A test program that starts its own Wayland compositor, as one CTest test.
function(rundreim_add_wayland_test testName)
    cmake_parse_arguments(PARSE_ARGV 1 wayland "" "TIMEOUT" "COMMAND")
    add_test(NAME ${testName} COMMAND ${wayland_COMMAND})
    if(NOT wayland_TIMEOUT)
        set(wayland_TIMEOUT 120)
    endif()
    set_tests_properties(${testName} PROPERTIES TIMEOUT ${wayland_TIMEOUT})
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
