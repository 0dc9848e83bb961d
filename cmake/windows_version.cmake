# What the Windows program and its installer say about themselves in their
# version information: the project's version, and the copyright of the Debian
# package's copyright file, so that every package names the same.
#   RUNDREIM_VERSION_COMMAS     1,0,0,0 for a VERSIONINFO resource
#   RUNDREIM_VERSION_QUAD       1.0.0.0 for the installer
#   RUNDREIM_LEGAL_COPYRIGHT    "Copyright © 2026 Rundreim"
#   RUNDREIM_COMPANY            the holder, "Rundreim"
set(RUNDREIM_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," RUNDREIM_VERSION_COMMAS "${RUNDREIM_VERSION_QUAD}")

set(copyrightFile ${PROJECT_SOURCE_DIR}/app/data/debian/copyright)
file(STRINGS ${copyrightFile} copyrightLine REGEX "^Copyright: " LIMIT_COUNT 1)
if(NOT copyrightLine MATCHES "^Copyright: ([0-9, -]+) (.+)$")
    message(FATAL_ERROR "${copyrightFile}: no line \"Copyright: YEAR HOLDER\"")
endif()
set(RUNDREIM_LEGAL_COPYRIGHT "Copyright © ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
set(RUNDREIM_COMPANY "${CMAKE_MATCH_2}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyrightFile})
