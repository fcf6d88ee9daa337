# g++ 12 destroys a lambda passed to an awaited call twice.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Lurvan Nights needs clang 19 or newer. Use ./play, ./test or cmake --preset dev.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <LINK_FLAGS> <OBJECTS>") # thin archives: nothing is copied

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)
# The line tables of the debug build are most of each test program's size; packed, a build needs a few gigabytes less.
add_link_options($<$<CONFIG:Debug>:LINKER:--compress-debug-sections=zlib>)

option(LURVAN_SANITIZE "Build with ASan and UBSan" OFF)
set(LURVAN_SANITIZERS "")
if(LURVAN_SANITIZE)
    # ASan already catches most of what the checks left out would, and they double the time a file takes to compile.
    set(LURVAN_SANITIZERS -fsanitize=address,undefined -fno-sanitize=alignment,null,pointer-overflow,vptr,function
        -fno-sanitize-recover=all)
endif()
