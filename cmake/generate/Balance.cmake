# One balance document per company, from the recipe in content/balance/ and the companies' own files.
file(GLOB_RECURSE balanceRecipe CONFIGURE_DEPENDS ${CONTENT_DIR}/balance/*.py)
file(GLOB balanceInputs CONFIGURE_DEPENDS ${CONTENT_DIR}/companies/*/*.json)
set(balanceStamp ${GENERATED_DIR}/balance/balance.stamp)
add_custom_command(OUTPUT ${balanceStamp}
    COMMAND ${PYTHON} -B ${CONTENT_DIR}/balance/generate.py ${GENERATED_DIR}/balance
    COMMAND ${CMAKE_COMMAND} -E touch ${balanceStamp}
    DEPENDS ${balanceRecipe} ${balanceInputs}
    COMMENT "Generating the balance")
add_custom_target(balance DEPENDS ${balanceStamp})
add_dependencies(content balance)
