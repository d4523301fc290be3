# Gives one of our targets the include root and the warnings.
function(grove_configure target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${FRAMEGROVE_WARNINGS})
endfunction()

# Makes the library grove_<name> of every source in the current folder.
# The other arguments are those of target_link_libraries.
function(grove_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  add_library(grove_${name} STATIC ${sources})
  grove_configure(grove_${name})
  target_link_libraries(grove_${name} ${ARGN})
endfunction()

# Makes an executable with `resources` beside it.
function(grove_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name} ${arg_SOURCES})
  grove_configure(${name})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  add_dependencies(${name} resources)
endfunction()

add_custom_target(resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources)

# Makes a target that puts one file of an npm package at `output` in the build folder, if it has that SHA-256 digest.
function(grove_file_from_npm target output package file digest)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${output}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/fetch-from-npm.sh ${package} ${file} ${digest} ${PROJECT_BINARY_DIR}/${output}
    VERBATIM)
  add_custom_target(${target} DEPENDS ${PROJECT_BINARY_DIR}/${output})
endfunction()
