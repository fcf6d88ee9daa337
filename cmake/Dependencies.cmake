find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(DEVICES REQUIRED sdl2 SDL2_image libpng glesv2 egl freetype2 harfbuzz fontconfig openal)
pkg_check_modules(STORES REQUIRED sqlite3 libcurl libcrypto zlib)
# The tests' own HTTPS clients and stand-in servers.
pkg_check_modules(HTTPLIB REQUIRED cpp-httplib openssl)
# The service's listener: Asio and Beast, headers alone, over OpenSSL.
find_package(Boost 1.81 REQUIRED)
pkg_check_modules(TLS REQUIRED openssl)
# The service's server database; only the service's storage sees it.
pkg_check_modules(SERVER_DATABASE REQUIRED libpq)

# Names for the stack of a crash report.
pkg_check_modules(DEBUGINFO REQUIRED libdw)
# The desktop's notifications, for the game's reminders.
pkg_check_modules(NOTIFY REQUIRED libnotify)

# What every floor may use. All targets compile with the same flags, so that they can share one precompiled header.
add_library(lurvan_base INTERFACE)
target_include_directories(lurvan_base INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(lurvan_base INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
target_compile_options(lurvan_base INTERFACE ${LURVAN_SANITIZERS})
target_link_options(lurvan_base INTERFACE ${LURVAN_SANITIZERS})
target_link_libraries(lurvan_base INTERFACE fmt::fmt glm::glm nlohmann_json::nlohmann_json pugixml::pugixml Threads::Threads)

# What only the engine and the platform floor may see: the screen, sound and input, and below them the store, the network
# and the codecs, which the engine's base library alone needs.
add_library(lurvan_stores INTERFACE)
target_include_directories(lurvan_stores SYSTEM INTERFACE ${STORES_INCLUDE_DIRS})
target_link_libraries(lurvan_stores INTERFACE ${STORES_LIBRARIES})
add_library(lurvan_devices INTERFACE)
target_include_directories(lurvan_devices SYSTEM INTERFACE ${DEVICES_INCLUDE_DIRS})
target_link_libraries(lurvan_devices INTERFACE ${DEVICES_LIBRARIES} lurvan_stores)
add_library(lurvan_server_database INTERFACE)
target_include_directories(lurvan_server_database SYSTEM INTERFACE ${SERVER_DATABASE_INCLUDE_DIRS})
target_link_libraries(lurvan_server_database INTERFACE ${SERVER_DATABASE_LIBRARIES})
