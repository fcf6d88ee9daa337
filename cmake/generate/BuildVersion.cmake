# The version label and the commit that the game was built from, written at every build so that the hash follows git.
set(buildNumber 1)
add_custom_target(buildVersion
    COMMAND ${CMAKE_COMMAND} -DOUT=${GENERATED_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION} -DBUILD=${buildNumber} -P ${CMAKE_SOURCE_DIR}/cmake/BuildVersionWrite.cmake
    BYPRODUCTS ${GENERATED_DIR}/versionText.txt ${GENERATED_DIR}/commitHash.txt
    VERBATIM)
add_dependencies(content buildVersion)
