# The icon, the manifest (UTF-8 as the process's code page) and the version of a Windows
# program, as a resource compiled into it.
#   zw_windows_resources(TARGET NAME "DESCRIPTION" [QT_WINDOW_ICON])
# DESCRIPTION is ASCII: the resource compiler reads it in the build machine's code page.
# QT_WINDOW_ICON gives the icon the name IDI_ICON1 too, under which Qt gives it to the
# program's windows (title bar, task bar); in the same resource, so that the icon's
# images are numbered once.
set(ZW_WINDOWS_DIST ${CMAKE_CURRENT_LIST_DIR})
function(zw_windows_resources target name description)
  set(ZW_RC_ICON ${ZW_WINDOWS_DIST}/zeichenwerk.ico)
  set(ZW_RC_MANIFEST ${ZW_WINDOWS_DIST}/zeichenwerk.manifest)
  set(ZW_RC_NAME ${name})
  set(ZW_RC_DESCRIPTION ${description})
  set(ZW_RC_QT_ICON "")
  if("QT_WINDOW_ICON" IN_LIST ARGN)
    set(ZW_RC_QT_ICON "IDI_ICON1 ICON \"${ZW_RC_ICON}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${ZW_WINDOWS_DIST}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${ZW_RC_ICON};${ZW_RC_MANIFEST}")
endfunction()
