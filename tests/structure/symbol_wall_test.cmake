# The symbol wall of cmake/SymbolWall.cmake over two planted libraries: one
# that calls a widget through a declaration of its own (no header), which
# the wall stops, naming the call, and removes so the next build judges it
# again; one that calls Qt Core only, which passes. Run by ctest as
# cmake -DQMV_SYMBOL_WALL=… -DQMV_SYMBOLS=… -DQMV_PLANTED_WIDGET_CALL=…
# -DQMV_PLANTED_CORE_CALL=… -P this file.
cmake_minimum_required(VERSION 3.25)

set(_dir ${CMAKE_CURRENT_BINARY_DIR}/symbol-wall-test)
file(REMOVE_RECURSE ${_dir})
file(MAKE_DIRECTORY ${_dir})

# case(what, the planted library, whether the wall stops it, what it says)
function(case what library stops said)
  get_filename_component(_name "${library}" NAME)
  file(COPY_FILE ${library} ${_dir}/${_name})
  execute_process(COMMAND ${CMAKE_COMMAND} -DQMV_LIBRARY=${_dir}/${_name} -DQMV_SYMBOLS=${QMV_SYMBOLS}
                          -P ${QMV_SYMBOL_WALL}
                  RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " _error "${_error}")
  if(stops)
    if(_result EQUAL 0 OR NOT _error MATCHES "${said}" OR EXISTS ${_dir}/${_name})
      message(SEND_ERROR "${what}: the wall let it through or kept it (${_result}): ${_error}")
    endif()
  elseif(NOT _result EQUAL 0)
    message(SEND_ERROR "${what}: the wall stopped it (${_result}): ${_error}")
  endif()
endfunction()

case("a widget called with no header" ${QMV_PLANTED_WIDGET_CALL} ON
     "is an engine's library and calls Qt's libraries it is not over .*QWidget::show\\(\\)")
case("Qt Core called" ${QMV_PLANTED_CORE_CALL} OFF "")
file(REMOVE_RECURSE ${_dir})
