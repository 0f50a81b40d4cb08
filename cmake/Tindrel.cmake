# Shared build rules: every area library and test is declared through these.

set(TINDREL_WARNINGS -Wall -Wextra -Wpedantic)
# No target has Qt Designer forms: the automatic uic would only cost every target a scan step.
set(CMAKE_AUTOUIC OFF)
set(TINDREL_UNITY_BATCH 16 CACHE STRING "Source files compiled together in one unity batch of an area library")
set(TINDREL_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity batch of a test program")

# Qt and standard headers nearly every file includes. They are precompiled once, by
# tindrel_pch, and every target reuses that one file: a header per target would cost over
# 100 MB of disk each.
set(TINDREL_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
  <QtCore/QList> <QtCore/QHash> <QtCore/QByteArray> <QtCore/QDateTime>
  <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
  <QtCore/QUuid> <QtCore/QLoggingCategory> <optional> <vector> <memory> <functional>)

function(_tindrel_common_flags target)
  target_compile_options(${target} PRIVATE ${TINDREL_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

set(_tindrel_pch_source ${CMAKE_BINARY_DIR}/tindrel_pch.cpp)
file(CONFIGURE OUTPUT ${_tindrel_pch_source} CONTENT "// Carries the shared precompiled header.\n")
add_library(tindrel_pch OBJECT ${_tindrel_pch_source})
target_link_libraries(tindrel_pch PRIVATE Qt6::Core)
_tindrel_common_flags(tindrel_pch)
target_precompile_headers(tindrel_pch PRIVATE ${TINDREL_PCH_HEADERS})

# Test programs compile their own code without debug information (line tables alone took a
# third of a test batch's compile time), and `make test` at -Og over its -O1 libraries: code
# generation is most of a batch's time, and a batch took 12.1 s at -Og against 15.4 s at -O1.
# `-DTINDREL_TEST_FLAGS="-O2;-g"` gives a debuggable build of the tests.
set(TINDREL_TEST_FLAGS ${TINDREL_OPTIMIZATION} -g0 CACHE STRING "Compiler flags of the test programs' own files")
# Their header is made with those flags (GCC takes a precompiled header only under the options it
# was made with) and adds what most test files parse: QtTest and the QML engine's types.
set(TINDREL_TEST_PCH_HEADERS ${TINDREL_PCH_HEADERS}
  <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QTemporaryDir> <QtCore/QTimeZone>
  <QtCore/QRegularExpression> <QtCore/QProcess> <QtCore/QCoreApplication>
  <QtTest/QTest> <QtTest/QSignalSpy> <QtGui/QImage> <QtGui/QGuiApplication>
  <QtQml/QQmlEngine> <QtQml/QQmlComponent> <QtQml/QQmlContext> <QtQml/QQmlExtensionPlugin>
  <QtQuick/QQuickItem> <QtQuick/QQuickWindow> <QtQuick/QQuickView>)
# QtTest gives every program its own build and source folder as definitions, which would make the
# one header unusable in all but one of them; the source folder is only a fallback that
# QFINDTESTDATA does not need, as it also looks beside the calling file.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS
  QT_TESTLIB_LIB "QT_TESTCASE_BUILDDIR=\"${PROJECT_BINARY_DIR}\"")
set(_tindrel_test_pch_source ${CMAKE_BINARY_DIR}/tindrel_test_pch.cpp)
file(CONFIGURE OUTPUT ${_tindrel_test_pch_source} CONTENT "// Carries the test programs' precompiled header.\n")
add_library(tindrel_test_pch OBJECT ${_tindrel_test_pch_source})
# GCC also takes the header only where the Qt modules' definitions (QT_WIDGETS_LIB and the
# like, which QtTest's headers test) match, so every test program links the same Qt modules.
set(TINDREL_TEST_QT_MODULES Qt6::Test Qt6::Widgets Qt6::Quick)
target_link_libraries(tindrel_test_pch PRIVATE ${TINDREL_TEST_QT_MODULES})
_tindrel_common_flags(tindrel_test_pch)
target_compile_options(tindrel_test_pch PRIVATE ${TINDREL_TEST_FLAGS})
target_precompile_headers(tindrel_test_pch PRIVATE ${TINDREL_TEST_PCH_HEADERS})

# tindrel_setup_target(<target> [NO_PCH] [TEST]): warnings and definitions every target shares,
# and the shared precompiled header (the test programs' own with TEST).
function(tindrel_setup_target target)
  cmake_parse_arguments(ARG "NO_PCH;TEST" "" "" ${ARGN})
  _tindrel_common_flags(${target})
  if(ARG_TEST)
    target_compile_options(${target} PRIVATE ${TINDREL_TEST_FLAGS})
    target_precompile_headers(${target} REUSE_FROM tindrel_test_pch)
  elseif(NOT ARG_NO_PCH)
    target_precompile_headers(${target} REUSE_FROM tindrel_pch)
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
  # Compiling an area's files together parses the Qt headers once per batch instead of once per
  # file, which is most of what a file costs; the QML files compiled to C++ join the batches.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TINDREL_UNITY_BATCH})
endfunction()

# tindrel_add_test(<name> SOURCES … LIBS … [GUI])
# A QtTest class registered with CTest as <name>. The classes of one test folder are linked into
# one program, `tests_<folder>` (one moc run and one link for the folder, and the shared
# precompiled header for every file), and CTest starts that program once per class with the
# class's name. GUI tests run on an X display of their own; the others are pinned to the
# offscreen platform so they never need one. Set-up that a folder's tests need (definitions,
# resources, dependencies) is given to the folder's program; `tindrel_test_program(<var>)`
# names it. `RUNS <test>` registers <name> as a second run of a test file kept elsewhere (the same
# tests built again under other flags).
function(tindrel_add_test name)
  cmake_parse_arguments(ARG "GUI" "RUNS" "SOURCES;LIBS" ${ARGN})
  set(runs ${name})
  if(ARG_RUNS)
    set(runs ${ARG_RUNS})
  endif()
  tindrel_test_program(program)
  if(NOT TARGET ${program})
    add_executable(${program} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${program} PRIVATE ${TINDREL_TEST_QT_MODULES} tindrel_testsupport)
    tindrel_setup_target(${program} TEST)
    # A test file parses QtTest and often Qt Quick, several seconds before its own first line:
    # the folder's files are compiled in batches, like an area's.
    set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TINDREL_TEST_UNITY_BATCH})
    # In a batch each test file reads to the compiler as a header, and a test class holding a
    # file-local type would be warned about as if other files could include it.
    target_compile_options(${program} PRIVATE -Wno-subobject-linkage)
  endif()
  target_sources(${program} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${program} PRIVATE ${ARG_LIBS})
  if(ARG_GUI)
    # A display per test: side by side on one display, tests take the keyboard focus from each other.
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/private-display $<TARGET_FILE:${program}> ${runs})
  else()
    add_test(NAME ${name} COMMAND ${program} ${runs})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# tindrel_test_program(<var>): the test program of the current test folder, `tests_<folder>`
# (`tests_desktop_window` for tests/Desktop/Window).
function(tindrel_test_program out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder "${folder}")
  string(TOLOWER "${folder}" folder)
  set(${out} tests_${folder} PARENT_SCOPE)
endfunction()

# tindrel_add_bench(<name> SOURCES … LIBS …): a Google Benchmark executable, never run by CTest.
function(tindrel_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  tindrel_setup_target(${name})
endfunction()

# Service areas (records, stores, engines, clients) never link Qt Quick or Qt Qml; their views
# live in separate UI libraries. An area marks its library with tindrel_service_area(<target>),
# or adds it to TINDREL_SERVICE_LIBRARIES in the top-level CMakeLists.txt.
function(tindrel_service_area)
  set_property(GLOBAL APPEND PROPERTY TINDREL_SERVICE_TARGETS ${ARGN})
endfunction()

# Everything `target` links, directly or through other targets, as "<library>|<chain>" entries.
function(_tindrel_link_closure target out)
  set(seen "")
  set(result "")
  set(queue "${target}|${target}")
  while(queue)
    list(POP_FRONT queue entry)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 current)
    list(GET parts 1 chain)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    list(APPEND result "${current}|${chain}")
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue "${aliased}|${chain}")
      continue()
    endif()
    set(links "")
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
      if(link MATCHES "\\$<" OR link MATCHES "^-")
        continue()
      endif()
      list(APPEND queue "${link}|${chain} -> ${link}")
    endforeach()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Fails the configuration when a service library links Qt Quick or Qt Qml, naming the chain.
function(tindrel_check_service_layering)
  get_property(marked GLOBAL PROPERTY TINDREL_SERVICE_TARGETS)
  set(targets ${ARGN} ${marked})
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    if(NOT TARGET ${target})
      continue() # an area not built yet
    endif()
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
      message(FATAL_ERROR "${target} is a service library but is the QML module ${uri}")
    endif()
    _tindrel_link_closure(${target} closure)
    foreach(entry IN LISTS closure)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 library)
      list(GET parts 1 chain)
      if(library MATCHES "^Qt6?::(Qml|Quick)")
        message(FATAL_ERROR "${target} is a service library but links ${library} (${chain}); "
                            "keep views and view-models in a UI library")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every target defined under `dir`, including the ones Qt's QML module functions make.
function(_tindrel_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _tindrel_targets_below(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The files the automatic moc of `target` reads: its listed files and the headers named like a
# listed source. Sets <out> to GENERATED instead when one of them is made by the build.
function(_tindrel_moc_files target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    # What a QML module generates (meta-type lists, type registrations, compiled QML, resources)
    # holds nothing for moc.
    if(path MATCHES "/meta_types/|_qmltyperegistrations\\.cpp$|/\\.rcc/")
      continue()
    endif()
    if(source MATCHES "\\$<" OR NOT EXISTS ${path})
      set(${out} GENERATED PARENT_SCOPE)
      return()
    endif()
    list(APPEND files ${path})
    if(path MATCHES "\\.(cpp|cxx|cc)$")
      string(REGEX REPLACE "\\.[^.]+$" "" stem "${path}")
      foreach(suffix .h .hpp _p.h)
        if(EXISTS ${stem}${suffix})
          list(APPEND files ${stem}${suffix})
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# What the automatic moc of `target` has to do, in <out>: NONE when its files hold nothing for it (no
# QObject, gadget or namespace with meta-data, plugin or included .moc file); SOURCES when all its
# output is included by the target's own sources (each library source includes its header's
# `moc_<name>.cpp`, each test file its .moc, the generated QML plugin its own), so its compilation
# unit is an empty file; UNIT when something goes into that unit. A generated file counts as UNIT.
function(_tindrel_moc_work target out)
  _tindrel_moc_files(${target} files)
  if(files STREQUAL "GENERATED")
    set(${out} UNIT PARENT_SCOPE)
    return()
  endif()
  set(work NONE)
  foreach(file IN LISTS files)
    file(STRINGS ${file} hits REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA)|\\.moc\"")
    if(NOT hits)
      continue()
    endif()
    set(work SOURCES)
    if(hits MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA")
      # A header's classes go into the unit unless the source of its name includes their
      # `moc_<name>.cpp`, and a source file's unless it includes its .moc.
      if(file MATCHES "\\.(h|hpp)$")
        get_filename_component(name ${file} NAME_WE)
        string(REGEX REPLACE "\\.[^.]+$" ".cpp" source "${file}")
        set(included "")
        if(EXISTS ${source})
          file(STRINGS ${source} included REGEX "#include \"moc_${name}\\.cpp\"")
        endif()
        if(NOT included)
          set(${out} UNIT PARENT_SCOPE)
          return()
        endif()
      elseif(NOT hits MATCHES "#include \"[^\"]*\\.moc\"")
        set(${out} UNIT PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} ${work} PARENT_SCOPE)
endfunction()

# Compiles the target's (empty) moc compilation unit without the precompiled header.
function(_tindrel_moc_unit_without_pch target)
  get_target_property(build_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT build_dir)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(build_dir ${binary_dir}/${target}_autogen)
  endif()
  set_source_files_properties(${build_dir}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tindrel_finish_qml_targets(): called once all areas are declared. A QML module brings a plugin,
# its init object, a loader of the compiled QML and resource objects, each a target of one small
# generated file that still parses all of QtCore: they take the shared precompiled header, and
# those without a QObject skip the automatic moc (its scan and compilation unit cost more than
# the file itself). Every other target without anything for moc skips it as well.
function(tindrel_finish_qml_targets)
  _tindrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    if(target MATCHES "(_qmlcache|plugin_init|_resources_[0-9]+)$")
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    elseif(NOT target MATCHES "plugin$")
      # A target with nothing for moc (the language-model runtime, most benchmarks, libraries of
      # plain records) skips the automatic moc too: its run and its empty compilation unit are
      # two steps per target. A QML module keeps it, its type registration reads moc's output.
      get_target_property(automoc ${target} AUTOMOC)
      get_target_property(uri ${target} QT_QML_MODULE_URI)
      if(NOT automoc)
        continue()
      endif()
      _tindrel_moc_work(${target} work)
      if(work STREQUAL "NONE" AND NOT uri)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      elseif(NOT work STREQUAL "UNIT")
        _tindrel_moc_unit_without_pch(${target})
      endif()
      continue()
    endif()
    # The shared header is only taken by files compiled with the definitions it was made with.
    target_compile_definitions(${target} PRIVATE QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(NOT reused AND NOT own)
      target_precompile_headers(${target} REUSE_FROM tindrel_pch)
    endif()
    # Qt's generated plugin source includes its own .moc.
    _tindrel_moc_unit_without_pch(${target})
  endforeach()
endfunction()

# _tindrel_qml_modules(<modules> <names> <plugins>): every static QML module of the project: its
# backing target, its URI with underscores (as Qt names its registration and plugin class) and
# its plugin target, in three lists of the same order.
function(_tindrel_qml_modules out_modules out_names out_plugins)
  _tindrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(modules "")
  set(names "")
  set(plugins "")
  foreach(target IN LISTS targets)
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
    if(uri AND plugin AND TARGET ${plugin})
      string(REPLACE "." "_" name "${uri}")
      list(APPEND modules ${target})
      list(APPEND names ${name})
      list(APPEND plugins ${plugin})
    endif()
  endforeach()
  set(${out_modules} ${modules} PARENT_SCOPE)
  set(${out_names} ${names} PARENT_SCOPE)
  set(${out_plugins} ${plugins} PARENT_SCOPE)
endfunction()

# tindrel_link_qml_modules_into_program(program): links every QML module of the project into the
# program without the module's plugin. A static module's plugin only pulls its type registration
# into the link, and each registered static plugin costs the program at run time: Qt parses the
# metadata of every one of them on each lookup of a plugin of any kind (every class name the
# accessibility layer meets while the first page is made, every QML import). The program names
# each module's registration function instead (`tindrelKeepQmlModules`), which links it, and the
# engine skips the modules' optional plugins since their types are already registered.
function(tindrel_link_qml_modules_into_program program)
  _tindrel_qml_modules(modules names plugins)
  set(declarations "")
  set(references "")
  foreach(name IN LISTS names)
    string(APPEND declarations "extern void qml_register_types_${name}();\n")
    string(APPEND references "             &qml_register_types_${name},\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_qml_modules.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Generated by CMake: every QML module of the project, linked without its plugin.
${declarations}
void tindrelKeepQmlModules()
{
    for (auto registration : {
${references}         }) {
        volatile auto kept = registration;
        (void)kept;
    }
}
")
  target_sources(${program} PRIVATE ${file})
  set_source_files_properties(${file} TARGET_DIRECTORY ${program} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOMOC ON)
  target_link_libraries(${program} PRIVATE ${modules})
endfunction()

# tindrel_link_qml_modules_into_tests(): every test program that loads QML (it links a QML
# plugin) gets every QML module of the project. The modules are static, so a module that imports
# another needs that one's plugin linked and imported in the program: views that embed other
# areas' views would otherwise leave each test folder to chase the chain by hand.
function(tindrel_link_qml_modules_into_tests)
  _tindrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  _tindrel_qml_modules(backing names plugins)
  set(imports "// Generated by CMake: every QML module of the project, for the test programs.\n#include \"TestMain.h\"\n#include <QtQml/QQmlExtensionPlugin>\n")
  foreach(name IN LISTS names)
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${name}Plugin)\n")
  endforeach()
  set(modules ${backing} ${plugins})
  set(file ${CMAKE_BINARY_DIR}/tests/TindrelQmlModules.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${imports}")
  set(programs ${targets})
  foreach(program IN LISTS programs)
    if(NOT program MATCHES "^tests_")
      continue()
    endif()
    get_target_property(libs ${program} LINK_LIBRARIES)
    if(NOT libs MATCHES "plugin")
      continue()
    endif()
    target_sources(${program} PRIVATE ${file})
    set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(${program} PRIVATE ${modules})
  endforeach()
endfunction()
