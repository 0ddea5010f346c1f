# The Windows build's program: a GUI program (no console window) with its
# version and icon resources. scripts/package-windows.sh makes the zip and the
# installer from the build tree, with the names and version written below.
set_target_properties(quoteshow PROPERTIES WIN32_EXECUTABLE ON)
target_sources(quoteshow PRIVATE ${QUOTESHOW_WINDOWS_RESOURCES})
# The resource compiler does not say which files it read.
set_source_files_properties(${QUOTESHOW_WINDOWS_RESOURCES} TARGET_DIRECTORY quoteshow
  PROPERTIES OBJECT_DEPENDS "${QUOTESHOW_WINDOWS_RESOURCE_FILES}")

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/windows-package.env CONTENT "\
QUOTESHOW_VERSION='${PROJECT_VERSION}'
QUOTESHOW_WINDOWS_FIXED_VERSION='${QUOTESHOW_WINDOWS_FIXED_VERSION}'
QUOTESHOW_WINDOWS_VERSION_TEXT='${QUOTESHOW_WINDOWS_VERSION_TEXT}'
QUOTESHOW_PRODUCT_NAME='${QUOTESHOW_PRODUCT_NAME}'
QUOTESHOW_FILE_DESCRIPTION='${QUOTESHOW_FILE_DESCRIPTION}'
QUOTESHOW_COMPANY_NAME='${QUOTESHOW_COMPANY_NAME}'
QUOTESHOW_PROGRAM='$<TARGET_FILE:quoteshow>'
QUOTESHOW_WINDOWS_QT='${QUOTESHOW_WINDOWS_QT}'
")

# The start-up floor of scripts/bench-windows.sh: the bare Qt window of the
# benchmarks, as a Windows program. Built only when asked for.
add_executable(bare_window WIN32 EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
