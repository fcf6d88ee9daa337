# The synthesiser is optimised and free of sanitizers in every preset: it renders minutes of sound.
file(GLOB synthSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/synth/*.cpp)
add_executable(synth ${synthSources})
target_compile_options(synth PRIVATE -O2 -g0)
target_link_libraries(synth PRIVATE nlohmann_json::nlohmann_json)

# One run per recipe file, so that adding a click does not render the music again.
set(instruments ${CONTENT_DIR}/audio/instruments.json)
file(GLOB recipeFiles CONFIGURE_DEPENDS ${CONTENT_DIR}/sounds/*.json)
set(soundStamps "")
foreach(recipes ${recipeFiles})
    cmake_path(GET recipes STEM topic)
    set(stamp ${GENERATED_DIR}/sounds/${topic}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND synth ${instruments} ${recipes} ${GENERATED_DIR}/sounds
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS synth ${instruments} ${recipes}
        COMMENT "Synthesising ${topic} sounds")
    list(APPEND soundStamps ${stamp})
endforeach()
add_custom_target(sounds DEPENDS ${soundStamps})
add_dependencies(content sounds)
