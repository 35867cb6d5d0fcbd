# Proves that a layer cannot include a higher one: engine/ sees engine/ only, game/ adds game/,
# content/ adds content/, app/ adds app/ (see the top CMakeLists.txt). Run as
#   cmake -DCXX=compiler -DSOURCE_DIR=... -DLAYERS_DIR=build/.../layers -P CheckLayering.cmake
#
# Each probe is one include, compiled the way a source of the layer is: with the layer's include
# root as the only include path, read from standard input in the layer's own folder, so that an
# include relative to the including file is looked up where it would be for a real source. Then
# every source of the layers is read for includes that climb out with "..", and every folder of a
# layer for one named like another layer (either would reach a higher layer past the roots).

cmake_minimum_required(VERSION 3.25)

foreach(var CXX SOURCE_DIR LAYERS_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "CheckLayering.cmake needs -D${var}=...")
  endif()
endforeach()

set(failures "")

# Compiles `#include "HEADER"` as a source of LAYER; EXPECT is "compiles" or "not-found".
function(probe layer header expect)
  if(NOT EXISTS ${SOURCE_DIR}/${header})
    set(failures "${failures}\n  the probe's header ${header} is gone: name another one here" PARENT_SCOPE)
    return()
  endif()
  set(input ${CMAKE_CURRENT_BINARY_DIR}/layering-probe-${layer}.cpp.in)
  file(WRITE ${input} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS_DIR}/${layer} -x c++ -
    INPUT_FILE ${input}
    WORKING_DIRECTORY ${SOURCE_DIR}/${layer}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  file(REMOVE ${input})
  string(REGEX MATCH "[^\n]*${header}[^\n]*(No such file|not found)" missing "${output}")
  if(expect STREQUAL "compiles" AND NOT result EQUAL 0)
    set(failures "${failures}\n  ${layer}/ should include ${header}, and does not:\n${output}" PARENT_SCOPE)
  elseif(expect STREQUAL "not-found" AND (result EQUAL 0 OR NOT missing))
    set(failures "${failures}\n  ${layer}/ should not find ${header}, and the compiler said (exit ${result}):\n${output}"
        PARENT_SCOPE)
  endif()
endfunction()

#     layer    header                       expect
probe(engine   engine/core/Application.h    compiles)
probe(engine   game/flow/Coins.h            not-found)
probe(engine   content/GameScenes.h         not-found)
probe(engine   app/Options.h                not-found)
probe(game     game/flow/CityHideBar.h      compiles)
probe(game     content/GameScenes.h         not-found)
probe(game     app/Options.h                not-found)
probe(content  content/GameScenes.h         compiles)
probe(content  app/Options.h                not-found)
probe(app      app/CommandWords.h           compiles)

set(layers engine game content app)
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
    if(climbing)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      set(failures "${failures}\n  ${name} includes through \"..\": ${climbing}")
    endif()
  endforeach()
  file(GLOB_RECURSE folders LIST_DIRECTORIES true ${SOURCE_DIR}/${layer}/*)
  foreach(folder ${folders})
    get_filename_component(folder_name ${folder} NAME)
    if(IS_DIRECTORY ${folder} AND folder_name IN_LIST layers)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${folder})
      set(failures "${failures}\n  ${name}/ is named like a layer: an include relative to its parent reaches it")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "layering broken:${failures}")
endif()
message(STATUS "layering holds: each layer includes only itself and the layers below it")
