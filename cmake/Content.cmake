# A program finds its data beside its bin/ folder: content/ as authored, and generated/ as made from recipes.
set(CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})
file(RELATIVE_PATH contentLink ${CMAKE_BINARY_DIR} ${CONTENT_DIR})
file(CREATE_LINK ${contentLink} ${CMAKE_BINARY_DIR}/content SYMBOLIC)

find_program(PYTHON python3 HINTS /usr/bin REQUIRED)

# Each file in generate/ adds a target that writes into GENERATED_DIR and makes `content` depend on it.
add_custom_target(content ALL)
file(GLOB generators CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generate/*.cmake)
foreach(generator ${generators})
    include(${generator})
endforeach()
