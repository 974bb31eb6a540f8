# The engines' wall as the build itself runs it, over the libraries the
# top CMakeLists.txt declares: a copy of the tree with breaches planted in
# its CMake files configures no build, and the configuration names each
# one. Run by ctest as cmake -DQMV_TREE=<the source tree> -DQMV_GENERATOR=…
# -P this file.
cmake_minimum_required(VERSION 3.25)

set(_copy ${CMAKE_CURRENT_BINARY_DIR}/build-wall-test)
file(REMOVE_RECURSE ${_copy})
file(MAKE_DIRECTORY ${_copy})
file(COPY ${QMV_TREE}/CMakeLists.txt ${QMV_TREE}/cmake ${QMV_TREE}/src ${QMV_TREE}/tools DESTINATION ${_copy})

# Dador's folder is the last of the programs': every library is made when
# its file ends.
file(WRITE ${_copy}/src/dador/engine/PlantedCopy.cpp "int plantedCopy() { return 1; }\n")
file(APPEND ${_copy}/src/dador/CMakeLists.txt [=[
# Planted breaches of the engines' wall.
target_link_libraries(qmv_vosterk1_engine PRIVATE "$<LINK_ONLY:Qt6::Widgets>")
target_link_libraries(qmv_pellun_engine PRIVATE qmv_zoriri_engine)
target_link_libraries(qmv_dorvan PRIVATE qmv_pellun)
add_library(qmv_dador_planted STATIC ${CMAKE_CURRENT_SOURCE_DIR}/engine/PlantedCopy.cpp)
target_sources(qmv_zoriri_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../zoriri/forms/MAINMENU.cpp)
]=])
set(_expected
  "qmv_vosterk1_engine is an engine's library, over Qt Core, Gui, Sql only, and links the screens' libraries or another of Qt's: qmv_vosterk1_engine -> Qt6::Widgets"
  "qmv_pellun_engine is pellun's, over no other program, and links another program's library: qmv_pellun_engine -> qmv_zoriri_engine"
  "qmv_dorvan is dorvan's, over no other program, and links another program's library: qmv_dorvan -> qmv_pellun"
  "qmv_dador_planted compiles src/dador/engine/PlantedCopy.cpp, an engine's source, and is not on the engines' wall"
  "qmv_zoriri_engine is on the engines' wall and compiles src/zoriri/forms/MAINMENU.cpp, no engine's source")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${_copy} -B ${_copy}/build -G ${QMV_GENERATOR}
                        -DQMV_TESTS=OFF -DQMV_BENCH=OFF -DQMV_PCH=OFF
                RESULT_VARIABLE _result ERROR_VARIABLE _said OUTPUT_QUIET)
string(REGEX REPLACE "[ \n]+" " " _said "${_said}")
if(_result EQUAL 0)
  message(SEND_ERROR "the build's configuration let the planted breaches through")
endif()
foreach(_breach ${_expected})
  string(FIND "${_said}" "${_breach}" _at)
  if(_at EQUAL -1)
    message(SEND_ERROR "the build's configuration does not say \"${_breach}\": ${_said}")
  endif()
endforeach()
file(REMOVE_RECURSE ${_copy})
