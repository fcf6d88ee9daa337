file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(precompiled STATIC ${CMAKE_BINARY_DIR}/Empty.cpp)
target_link_libraries(precompiled PRIVATE lurvan_base)
target_precompile_headers(precompiled PRIVATE ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h)

# A library of every source under the given folders of src/ but those under EXCEPT, standing on the floor below.
function(lurvan_floor name)
    cmake_parse_arguments(ARG "" "ON" "FOLDERS;EXCEPT" ${ARGN})
    list(TRANSFORM ARG_FOLDERS REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/src/\\1/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(folder ${ARG_EXCEPT})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${folder}/")
    endforeach()
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/Empty.cpp ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_ON})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# A program that links the given libraries and needs the content.
function(lurvan_program name)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    add_dependencies(${name} content)
    # Packed, the shipped programs' relocations keep some 1.5 MB less in memory. mold packs them without the mark
    # the C library's loader asks for before it applies them, so the release links of these two go through GNU ld.
    target_link_options(${name} PRIVATE
        $<$<CONFIG:Release>:-fuse-ld=bfd> $<$<CONFIG:Release>:-Wl,-z,pack-relative-relocs>)
endfunction()
