# The link wall of cmake/LinkWall.cmake over planted link graphs: each case
# a library's links as its properties would hold them, and the way to a
# screens' library the wall must name, or none. Run by ctest as
# cmake -DQMV_LINK_WALL=<cmake/LinkWall.cmake> -P this file.
cmake_minimum_required(VERSION 3.25)
include(${QMV_LINK_WALL})

# A planted library's links: PLANTED_<name>_OWN its own, PLANTED_<name>_HANDED
# those it hands on.
function(planted_links out lib scope)
  string(MAKE_C_IDENTIFIER "${lib}" _id)
  set(${out} ${PLANTED_${_id}_HANDED} PARENT_SCOPE)
  if(scope STREQUAL "OWN")
    set(${out} ${PLANTED_${_id}_OWN} ${PLANTED_${_id}_HANDED} PARENT_SCOPE)
  endif()
endfunction()

macro(plant lib scope)
  string(MAKE_C_IDENTIFIER "${lib}" _id)
  set(PLANTED_${_id}_${scope} ${ARGN})
endmacro()

# The libraries as they stand: the print layer keeps Qt's print support to
# itself, Qt's print support links the widgets.
macro(plant_the_tree)
  plant(qmv_shared OWN qmv_platform_core qmv_platform_db qmv_platform_print qmv_schema)
  plant(qmv_shared HANDED qmv_platform_core qmv_platform_db qmv_platform_print qmv_schema)
  plant(qmv_platform_core HANDED Qt6::Core)
  plant(qmv_platform_db HANDED qmv_platform_core Qt6::Sql)
  plant(qmv_platform_print HANDED qmv_platform_core Qt6::Gui "$<LINK_ONLY:Qt6::PrintSupport>")
  plant(qmv_schema HANDED "$<BUILD_INTERFACE:qmv_platform_db>")
  plant(Qt6::Gui HANDED Qt6::Core)
  plant(Qt6::PrintSupport HANDED Qt6::Core Qt6::Gui Qt6::Widgets)
  plant(Qt6::Widgets HANDED Qt6::Gui)
  plant(qmv_platform_ui HANDED qmv_platform_core Qt6::Widgets)
  plant(PkgConfig::LHASA HANDED)
endmacro()

# case(what, links to plant as "lib|scope|links,…" …, the way expected or "")
function(case what expected)
  plant_the_tree()
  foreach(_plant ${ARGN})
    string(REPLACE "|" ";" _p "${_plant}")
    list(POP_FRONT _p _lib _scope)
    string(REPLACE "," ";" _p "${_p}")
    string(MAKE_C_IDENTIFIER "${_lib}" _id)
    list(APPEND PLANTED_${_id}_${_scope} ${_p})
  endforeach()
  qmv_forbidden_link_way(_way qmv_shared READER planted_links FORBIDDEN ${QMV_SCREEN_LIBRARIES})
  if(NOT _way STREQUAL expected)
    message(SEND_ERROR "${what}: the wall says \"${_way}\", not \"${expected}\"")
  endif()
endfunction()

case("the libraries as they stand" "")
case("Qt Widgets linked privately" "qmv_shared -> Qt6::Widgets" "qmv_shared|OWN|Qt6::Widgets")
case("the versionless Qt Widgets handed on" "qmv_shared -> Qt::Widgets" "qmv_shared|HANDED|Qt::Widgets")
case("the screens' layer through the platform's core"
     "qmv_shared -> qmv_platform_core -> qmv_platform_ui" "qmv_platform_core|HANDED|qmv_platform_ui")
case("the grid through the schema, in a build-interface wrapper"
     "qmv_shared -> qmv_schema -> qmv_platform_grid" "qmv_schema|HANDED|$<BUILD_INTERFACE:qmv_platform_grid>")
case("Qt's print support handed on by the print layer"
     "qmv_shared -> qmv_platform_print -> Qt6::PrintSupport" "qmv_platform_print|HANDED|Qt6::PrintSupport")
case("the widgets through a library outside the build"
     "qmv_shared -> PkgConfig::LHASA -> Qt6::Widgets"
     "qmv_shared|OWN|PkgConfig::LHASA" "PkgConfig::LHASA|HANDED|Qt6::Widgets")
case("a private link of a library under it, and a condition's" ""
     "qmv_platform_db|HANDED|$<LINK_ONLY:qmv_platform_ui>,$<$<CONFIG:Debug>:Qt6::Widgets>")

# The wall itself stops the configuration, naming the way.
if(NOT QMV_PLANT_WALL)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQMV_LINK_WALL=${QMV_LINK_WALL} -DQMV_PLANT_WALL=ON
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE _result ERROR_VARIABLE _said OUTPUT_QUIET)
  if(_result EQUAL 0 OR NOT _said MATCHES
     "qmv_schema is an engine's library and links the screens' libraries:[ \n]+qmv_schema -> qmv_platform_db -> qmv_platform_ui")
    message(SEND_ERROR "the wall let a planted link through (${_result}): ${_said}")
  endif()
else()
  plant_the_tree()
  plant(qmv_platform_db HANDED qmv_platform_ui)
  qmv_link_wall(TARGETS qmv_shared_planted_none qmv_schema READER planted_links)
endif()
