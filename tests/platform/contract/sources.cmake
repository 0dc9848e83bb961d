# The platform's contract, written once: every backend's host builds these
# with its own probe (tests/platform/qt/, tests/platform/win32/).
set(RUNDREIM_CONTRACT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/application_contract_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas_contract_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_contract_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spin_edit_contract_test.cpp)
