# The link wall of cmake/LinkWall.cmake over planted link graphs: each case
# a library's links as its properties would hold them, and the way to a
# screens' library or a Qt module outside the library's the wall must name,
# or none; and which targets' sources are an engine's. Run by ctest as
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

# The programs as the top CMakeLists.txt declares them.
qmv_program(zoriri)
qmv_program(dador OVER zoriri)
qmv_program(dorvan)
qmv_program(pellun)
qmv_program(vosterk1)
set_property(GLOBAL PROPERTY QMV_PLANTED_UNDER_EVERY_PROGRAM qmv_shared qmv_shared_forms qmv_platform_core)
set_property(GLOBAL PROPERTY QMV_PLANTED_TARGETS_OF_pellun pellun)

# The libraries as they stand: the print layer keeps Qt's print support to
# itself, Qt's print support links the widgets; Dador's engines over
# zoriri's, its screens over zoriri's.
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
  plant(qmv_shared_forms HANDED qmv_shared qmv_platform_ui qmv_platform_grid)
  foreach(_program zoriri dorvan pellun vosterk1)
    plant(qmv_${_program}_engine HANDED qmv_shared)
    plant(qmv_${_program} HANDED qmv_${_program}_engine qmv_shared qmv_shared_forms)
  endforeach()
  plant(qmv_dador_engine HANDED qmv_zoriri_engine qmv_shared)
  plant(qmv_dador HANDED qmv_dador_engine qmv_zoriri qmv_shared qmv_shared_forms)
endmacro()

# The tree as it stands with links planted beside, each "lib|scope|links,…".
macro(plant_the_tree_and)
  plant_the_tree()
  foreach(_plant ${ARGN})
    string(REPLACE "|" ";" _p "${_plant}")
    list(POP_FRONT _p _lib _scope)
    string(REPLACE "," ";" _p "${_p}")
    string(MAKE_C_IDENTIFIER "${_lib}" _id)
    list(APPEND PLANTED_${_id}_${_scope} ${_p})
  endforeach()
endmacro()

# case_over(library, its Qt modules as "Core,Gui", what, the way expected or
# "", links to plant as "lib|scope|links,…" …)
function(case_over target qt what expected)
  plant_the_tree_and(${ARGN})
  string(REPLACE "," ";" qt "${qt}")
  qmv_screen_libraries(_screens)
  qmv_forbidden_link_way(_way ${target} READER planted_links FORBIDDEN ${_screens} QT ${qt})
  if(NOT _way STREQUAL expected)
    message(SEND_ERROR "${what}: the wall says \"${_way}\", not \"${expected}\"")
  endif()
endfunction()

# case(what, the way expected or "", links to plant …) over the shared engines.
function(case what expected)
  case_over(qmv_shared "Core,Gui,Sql" "${what}" "${expected}" ${ARGN})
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
case("a private link of a library under it" "" "qmv_platform_db|HANDED|$<LINK_ONLY:qmv_platform_ui>")
case("a link of the library's own kept to itself" "qmv_shared -> Qt6::Widgets"
     "qmv_shared|OWN|$<LINK_ONLY:Qt6::Widgets>")
case("a link it hands on kept from its users' compiles" "qmv_shared -> qmv_platform_grid"
     "qmv_shared|HANDED|$<LINK_ONLY:qmv_platform_grid>")
case("a program's screens" "qmv_shared -> qmv_pellun" "qmv_shared|OWN|qmv_pellun")
case("a condition's link, which a Release build links" "qmv_shared -> Qt6::Widgets"
     "qmv_shared|OWN|$<$<CONFIG:Release>:Qt6::Widgets>")
case("a condition's link under a library below" "qmv_shared -> qmv_platform_db -> Qt6::Widgets"
     "qmv_platform_db|HANDED|$<$<CONFIG:Debug>:Qt6::Widgets>")
case("the screens' library named in a condition" "qmv_shared -> qmv_schema -> qmv_platform_grid"
     "qmv_schema|HANDED|$<$<BOOL:ON>:$<TARGET_NAME_IF_EXISTS:qmv_platform_grid>>")
case("Qt Widgets by its bare name" "qmv_shared -> qmv_platform_core -> Qt6Widgets"
     "qmv_platform_core|HANDED|Qt6Widgets")
case("Qt Widgets by its library's file" "qmv_shared -> /usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6"
     "qmv_shared|OWN|/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6")
case("Qt Widgets by a flag" "qmv_shared -> -lQt6Widgets" "qmv_shared|HANDED|-lQt6Widgets")
case("Qt's print support inside a linker flag" "qmv_shared -> -lQt6PrintSupport"
     "qmv_shared|OWN|-Wl,--push-state,--no-as-needed,-lQt6PrintSupport,--pop-state")
case("a Qt module outside the engines' own" "qmv_shared -> Qt6::OpenGLWidgets" "qmv_shared|OWN|Qt6::OpenGLWidgets")
case("Qt's networking, another module outside" "qmv_shared -> qmv_platform_db -> Qt6::Network"
     "qmv_platform_db|HANDED|Qt6::Network")
case("what a module of the engines' links in turn is Qt's own" "" "Qt6::Gui|HANDED|Qt6::DBus")
case("the shared screens' library" "qmv_shared -> qmv_shared_forms" "qmv_shared|OWN|qmv_shared_forms")
case_over(qmv_platform_core "Core" "Qt Gui under the core, which is over Qt Core only"
          "qmv_platform_core -> Qt6::Gui" "qmv_platform_core|HANDED|Qt6::Gui")
case_over(qmv_platform_db "Core,Sql" "the data layer as it stands" "")

# The programs' links: each program's libraries over another's only where
# it is over that program, and the libraries under every program over none.
# program_case(what, the breaches expected one a line or "", links to plant …)
function(program_case what expected)
  plant_the_tree_and(${ARGN})
  qmv_program_link_breaches(_breaches READER planted_links)
  list(JOIN _breaches "\n" _said)
  if(NOT _said STREQUAL expected)
    message(SEND_ERROR "${what}: the wall says \"${_said}\", not \"${expected}\"")
  endif()
endfunction()

program_case("the programs as they stand" "")
program_case("a program's engines over another's"
             "qmv_pellun_engine is pellun's, over no other program, and links another program's library: qmv_pellun_engine -> qmv_zoriri_engine"
             "qmv_pellun_engine|OWN|qmv_zoriri_engine")
program_case("zoriri's engines over Dador's, the wrong way round"
             "qmv_zoriri_engine is zoriri's, over no other program, and links another program's library: qmv_zoriri_engine -> qmv_dador_engine"
             "qmv_zoriri_engine|HANDED|qmv_dador_engine")
program_case("a program's executable over another's screens"
             "pellun is pellun's, over no other program, and links another program's library: pellun -> qmv_dorvan"
             "pellun|OWN|qmv_pellun,qmv_dorvan")
program_case("through a library outside the build"
             "qmv_vosterk1_engine is vosterk1's, over no other program, and links another program's library: qmv_vosterk1_engine -> PkgConfig::LHASA -> qmv_zoriri_engine"
             "qmv_vosterk1_engine|OWN|PkgConfig::LHASA" "PkgConfig::LHASA|HANDED|qmv_zoriri_engine")
program_case("a program's screens over another's, kept to itself"
             "qmv_dorvan is dorvan's, over no other program, and links another program's library: qmv_dorvan -> qmv_vosterk1"
             "qmv_dorvan|OWN|$<LINK_ONLY:qmv_vosterk1>")
program_case("Dador over a program zoriri is not over"
             "qmv_dador_engine is dador's, over zoriri only, and links another program's library: qmv_dador_engine -> qmv_pellun_engine"
             "qmv_dador_engine|OWN|qmv_pellun_engine")
program_case("the shared screens over a program's"
             "qmv_shared_forms is under every program and links a program's library: qmv_shared_forms -> qmv_zoriri"
             "qmv_shared_forms|HANDED|qmv_zoriri")
program_case("the platform over a program's engines, in a condition"
             "qmv_platform_core is under every program and links a program's library: qmv_platform_core -> qmv_vosterk1_engine"
             "qmv_platform_core|HANDED|$<$<CONFIG:Debug>:qmv_vosterk1_engine>")

# Which source of a target is an engine's (PROJECT_SOURCE_DIR planted).
set(PROJECT_SOURCE_DIR /planted)
function(source_case what expected dir)
  qmv_engine_source(_found "${dir}" ${ARGN})
  if(NOT _found STREQUAL expected)
    message(SEND_ERROR "${what}: the wall finds \"${_found}\", not \"${expected}\"")
  endif()
endfunction()
source_case("a program's screens compiling one of its engines" "zoriri/engine/Activation.cpp" /planted/src/zoriri
            forms/MAINMENU.cpp ZoririApp.cpp engine/Activation.h engine/Activation.cpp)
source_case("a new library of a program's engines" "dador/engine/deep/Copy.cc" /planted/src/dador/engine
            /planted/src/dador/engine/deep/Copy.cc)
source_case("shared's engines and the platform's engine layers" "platform/gridtypes/GridTypes.cpp" /planted/src
            shared/forms/A.cpp platform/ui/Form.cpp shared/../platform/gridtypes/GridTypes.cpp)
source_case("the shared engines" "shared/tally/Tally.cpp" /planted/src/shared tally/Tally.cpp)
source_case("screens, the top level, headers and files outside src/" "" /planted/src
            shared/forms/entry/DADOR.cpp zoriri/forms/JR.cpp zoriri/ZoririApp.cpp shared/tally/Tally.h
            shared/reports/Kit.inl /planted/tests/shared/Tally_test.cpp /planted/build/shared/moc.cpp)

# The wall itself stops the configuration, naming the way.
if(NOT QMV_PLANT_WALL)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQMV_LINK_WALL=${QMV_LINK_WALL} -DQMV_PLANT_WALL=ON
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE _result ERROR_VARIABLE _said OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " _said "${_said}")
  set(_expected "qmv_schema is an engine's library, over Qt Core, Sql only, and links the screens' libraries or "
                "another of Qt's: qmv_schema -> qmv_platform_db -> qmv_platform_ui")
  string(JOIN "" _expected ${_expected})
  string(FIND "${_said}" "${_expected}" _at)
  if(_result EQUAL 0 OR _at EQUAL -1)
    message(SEND_ERROR "the wall let a planted link through (${_result}): ${_said}")
  endif()
else()
  plant_the_tree()
  plant(qmv_platform_db HANDED qmv_platform_ui)
  qmv_link_wall(TARGETS qmv_shared_planted_none qmv_schema READER planted_links QT Core Sql)
endif()
