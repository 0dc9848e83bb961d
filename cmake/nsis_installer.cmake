# The Windows installer's script: CPack's own, in German alone (CPack's
# offers every language and follows the system's, mostly English), with
# version information, and removing the vendor's registry key, which CPack's
# uninstaller leaves behind empty. Written into the build folder, where CPack
# finds it through CPACK_MODULE_PATH.
include(windows_version)
set(stockScript ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${stockScript} script)

# Replaces `pattern` in the script, which must be there exactly once.
function(rundreim_nsis_replace pattern replacement)
    string(REGEX MATCH "${pattern}" found "${script}")
    string(FIND "${script}" "${found}" at)
    string(LENGTH "${found}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${script}" ${after} -1 rest)
    string(REGEX MATCH "${pattern}" again "${rest}")
    if(found STREQUAL "" OR NOT again STREQUAL "")
        message(FATAL_ERROR "${stockScript}: not one place for '${pattern}'")
    endif()
    string(REGEX REPLACE "${pattern}" "${replacement}" script "${script}")
    set(script "${script}" PARENT_SCOPE)
endfunction()

rundreim_nsis_replace(
    "  !insertmacro MUI_LANGUAGE \"English\"[^\n]*\n(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"\n)+"
    "  !insertmacro MUI_LANGUAGE \"German\"

  VIProductVersion \"${RUNDREIM_VERSION_QUAD}\"
  VIFileVersion \"${RUNDREIM_VERSION_QUAD}\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"CompanyName\" \"${RUNDREIM_COMPANY}\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"FileDescription\" \"Rundreim-Problem\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"FileVersion\" \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"LegalCopyright\" \"${RUNDREIM_LEGAL_COPYRIGHT}\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"OriginalFilename\" \"@CPACK_OUTPUT_FILE_NAME@\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"ProductName\" \"Rundreim-Problem\"
  VIAddVersionKey /LANG=\${LANG_GERMAN} \"ProductVersion\" \"${PROJECT_VERSION}\"
")
# After the last removal of the program's own key, its vendor's if empty.
rundreim_nsis_replace(
    "(secondStartMenuDeleteLoopDone:\n\n  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n)"
    "\\1  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\"\n")
# The line under the pages names the program, not the installer's maker
# (CPACK_NSIS_BRANDING_TEXT adds a /TRIM option that makensis on Linux refuses).
rundreim_nsis_replace("@CPACK_NSIS_BRANDING_TEXT_CODE@"
    "BrandingText \"Rundreim-Problem ${PROJECT_VERSION}\"")

file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${script}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${stockScript})
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
# The copyright sign in the version keys: the script is UTF-8.
# CPack puts the option sign (- on Linux) before it.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "INPUTCHARSET UTF8")
