# What the SDK learns from the build: the checksum of its configuration, and the platform's code (see Platform.h).
set(sdkConfig ${CONTENT_DIR}/Core/config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sdkConfig})
file(MD5 ${sdkConfig} sdkConfigHash)
file(WRITE ${GENERATED_DIR}/Core/config.md5 ${sdkConfigHash})
file(WRITE ${GENERATED_DIR}/Core/BuildDefines/platformInfo.txt 9)
