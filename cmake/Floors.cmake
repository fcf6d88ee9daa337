file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(precompiled STATIC ${CMAKE_BINARY_DIR}/Empty.cpp)
target_link_libraries(precompiled PRIVATE lurvan_base)
target_precompile_headers(precompiled PRIVATE ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h)

# A library of every source under the given folders of src/, standing on the floor below.
function(lurvan_floor name)
    cmake_parse_arguments(ARG "" "ON" "FOLDERS" ${ARGN})
    list(TRANSFORM ARG_FOLDERS REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/src/\\1/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/Empty.cpp ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_ON})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# A program that links the given libraries and needs the content.
function(lurvan_program name)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    add_dependencies(${name} content)
endfunction()
