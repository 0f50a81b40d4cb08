# Shared build rules: every area library and test is declared through these.

set(TINDREL_WARNINGS -Wall -Wextra -Wpedantic)

# Qt and standard headers nearly every file includes; precompiled once per target.
set(TINDREL_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
  <QtCore/QList> <QtCore/QHash> <QtCore/QByteArray> <QtCore/QDateTime>
  <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
  <QtCore/QUuid> <QtCore/QLoggingCategory> <optional> <vector> <memory> <functional>)

# tindrel_setup_target(<target> [NO_PCH]): warnings and definitions every target shares.
# Single-source executables (tests, benchmarks) skip the precompiled header: building it
# costs as much as the one file it would serve.
function(tindrel_setup_target target)
  cmake_parse_arguments(ARG "NO_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${TINDREL_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  if(NOT ARG_NO_PCH)
    target_precompile_headers(${target} PRIVATE ${TINDREL_PCH_HEADERS})
  endif()
endfunction()

# tindrel_add_area(<target> SOURCES … [LIBS …])
# A static library for one area; its folder is the include root for `#include "Area/File.h"`.
function(tindrel_add_area target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_LIBS})
  tindrel_setup_target(${target})
endfunction()

# tindrel_add_test(<name> SOURCES … LIBS … [GUI])
# A QtTest executable registered with CTest. GUI tests run on the harness's X display;
# the others are pinned to the offscreen platform so they never need one.
function(tindrel_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test tindrel_testsupport ${ARG_LIBS})
  list(LENGTH ARG_SOURCES source_count)
  if(source_count GREATER 2)
    tindrel_setup_target(${name})
  else()
    tindrel_setup_target(${name} NO_PCH)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# tindrel_add_bench(<name> SOURCES … LIBS …): a Google Benchmark executable, never run by CTest.
function(tindrel_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  tindrel_setup_target(${name} NO_PCH)
endfunction()
